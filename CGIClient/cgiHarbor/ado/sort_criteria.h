// Sort criteria: "field [ASC|DESC]" items separated by commas; a field name with blanks or
// commas goes in brackets ("[last name] DESC"). Blank criteria mean the stored order.
#pragma once

#include <string>
#include <vector>

struct SortKey {
    std::u16string field;
    bool descending = false;
};

// False for an empty item, an unclosed bracket or a word other than ASC or DESC (any case).
bool parseSortCriteria(const std::u16string& text, std::vector<SortKey>& keys);

// The DOCTYPE public identifiers that decide a document's parse mode, in a perfect-hash table.
#pragma once

#include <cstddef>

enum DoctypeMode : unsigned char { DoctypeQuirks, DoctypeAlmostStrict };

struct DoctypeRow {
    const char* identifier;  // lower case; null in an empty slot
    unsigned char length;
    DoctypeMode modeWithoutSystemId;
    DoctypeMode modeWithSystemId;
};

constexpr size_t doctypeMinLength = 4;
constexpr size_t doctypeMaxLength = 80;

// The row of a lower-case identifier, matched exactly; null when it is not in the table.
const DoctypeRow* lookupDoctypePublicId(const char* bytes, size_t length);

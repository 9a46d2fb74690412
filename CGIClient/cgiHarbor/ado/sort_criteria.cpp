/*
 * Parses sort criteria into a list of keys with one index moving through the text. Each round
 * reads a field name, an optional direction and, if text remains, the comma that leads to the next
 * item. The caller's list is replaced only when all of the text has parsed.
 */
#include "ado/sort_criteria.h"

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

void skipBlanks(const std::u16string& text, size_t& i) {
    while (i < text.size() && isBlank(text[i]))
        ++i;
}

std::u16string upper(std::u16string word) {
    for (char16_t& c : word)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return word;
}

// A run up to a blank or a comma.
std::u16string readWord(const std::u16string& text, size_t& i) {
    size_t start = i;
    while (i < text.size() && !isBlank(text[i]) && text[i] != u',')
        ++i;
    return text.substr(start, i - start);
}

bool readField(const std::u16string& text, size_t& i, std::u16string& field) {
    // The parsing loop calls this only with the index inside the text, so no bounds check is
    // needed.
    if (text[i] != u'[') {
        field = readWord(text, i);
        return !field.empty();
    }
    // The first "]" ends the name, so a name cannot contain one.
    size_t close = text.find(u']', i + 1);
    if (close == std::u16string::npos || close == i + 1)
        return false;
    field = text.substr(i + 1, close - i - 1);
    i = close + 1;
    return true;
}

}  // namespace

bool parseSortCriteria(const std::u16string& text, std::vector<SortKey>& keys) {
    std::vector<SortKey> result;
    size_t i = 0;
    skipBlanks(text, i);
    while (i < text.size()) {
        SortKey key;
        if (!readField(text, i, key.field))
            return false;
        skipBlanks(text, i);
        if (i < text.size() && text[i] != u',') {
            std::u16string direction = upper(readWord(text, i));
            if (direction != u"ASC" && direction != u"DESC")
                return false;
            key.descending = direction == u"DESC";
            skipBlanks(text, i);
        }
        result.push_back(std::move(key));
        if (i < text.size()) {
            // A second word after the field, as in "a DESC b", is refused here.
            if (text[i] != u',')
                return false;
            ++i;
            skipBlanks(text, i);
            // Without this test a trailing comma, as in "a,", would end the loop and pass as
            // success.
            if (i >= text.size())
                return false;
        }
    }
    keys = std::move(result);
    return true;
}

/*
 * Maps the UTF-16 text of a keyword to its id, with 0 for text that is no keyword. The text is
 * folded into a stack buffer, an old vendor prefix is rewritten there, and the result is looked up
 * in the keyword hash.
 */
#include <cstring>

#include "css/CSSNameFolding.h"
#include "css/CSSNames.h"

namespace {
struct CSSNameHashEntry {
    const char* name;
    int id;
};
#include "css/CSSValueKeywordHash.h"

const unsigned keywordBufferSize = 40;  // the longest keyword, one unit of prefix growth, the NUL
static_assert(keywordBufferSize >= maxCSSValueKeywordLength + 2, "keyword buffer too small");

bool hasVendorAlias(const char* name) {
    return !std::strncmp(name, "-apple-", 7) || !std::strncmp(name, "-khtml-", 7);
}
}  // namespace

int cssValueKeywordID(const Utf16Unit* characters, unsigned length) {
    if (!length || length > maxCSSValueKeywordLength)
        return 0;
    char buffer[keywordBufferSize];
    if (!foldCSSName(characters, length, buffer))
        return 0;
    // Moving length - 7 + 1 bytes takes the NUL along. "-khtml-box" has length 10: the 4 bytes of
    // "box" and its NUL move up by one, giving "-webkit-box" of length 11.
    if (length >= 7 && hasVendorAlias(buffer)) {
        // "-apple-" / "-khtml-" become "-webkit-": the name grows by one.
        std::memmove(buffer + 8, buffer + 7, length - 7 + 1);
        std::memcpy(buffer, "-webkit-", 8);
        ++length;
    }
    // The upper limit is tested again because the rewrite may have pushed a name of the greatest
    // length one past it.
    if (length < 2 || length > maxCSSValueKeywordLength)
        return 0;
    const CSSNameHashEntry* entry = CSSValueKeywordHash::find(buffer, length);
    return entry ? entry->id : 0;
}

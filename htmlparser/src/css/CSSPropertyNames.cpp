#include <cstring>

#include "css/CSSNameFolding.h"
#include "css/CSSNames.h"

namespace {
struct CSSNameHashEntry {
    const char* name;
    int id;
};
#include "css/CSSPropertyHash.h"
#include "css/CSSNameTables.h"

bool startsWith(const char* name, const char* prefix) {
    return !std::strncmp(name, prefix, std::strlen(prefix));
}

// Folds the vendor aliases into the names they stand for; answers the name to look up.
const char* resolveAlias(char* buffer, unsigned& length) {
    if (buffer[0] != '-')
        return buffer;
    if (!std::strcmp(buffer, "-apple-dashboard-region") || !std::strcmp(buffer, "-apple-line-clamp")) {
        // "-apple" becomes "-webkit": one character longer; the buffer has room for it.
        std::memmove(buffer + 7, buffer + 6, length - 6 + 1);
        std::memcpy(buffer, "-webkit", 7);
        ++length;
        return buffer;
    }
    if (!std::strcmp(buffer, "-webkit-opacity")) {
        length -= 8;
        return buffer + 8;
    }
    static const char* const unprefixedRadii[] = { "top-left-radius", "top-right-radius",
                                                   "bottom-right-radius", "bottom-left-radius" };
    if (startsWith(buffer, "-webkit-border-")) {
        for (const char* radius : unprefixedRadii) {
            if (!std::strcmp(buffer + 15, radius)) {
                length -= 8;
                return buffer + 8;
            }
        }
    }
    return buffer;
}
}  // namespace

int cssPropertyID(const Utf16Unit* characters, unsigned length) {
    if (!length || length > maxCSSPropertyNameLength)
        return 0;
    char buffer[maxCSSPropertyNameLength + 2];  // room for the one-longer alias and the NUL
    if (!foldCSSName(characters, length, buffer))
        return 0;
    const char* name = resolveAlias(buffer, length);
    const CSSNameHashEntry* entry = CSSPropertyHash::find(name, length);
    return entry ? entry->id : 0;
}

const char* cssPropertyName(int id) {
    if (id < firstCSSProperty || id > lastCSSProperty)
        return nullptr;
    return cssPropertyNameTable[id - firstCSSProperty];
}

const char* cssValueKeywordName(int id) {
    if (id < 1 || id > lastCSSValueKeyword)
        return nullptr;
    return cssValueKeywordNameTable[id];
}

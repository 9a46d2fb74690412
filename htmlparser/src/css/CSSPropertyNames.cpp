#include <cstring>

#include "css/CSSNameFolding.h"
#include "css/CSSNames.h"

namespace {
struct CSSNameHashEntry {
    const char* name;
    int id;
};
#include "css/CSSPropertyHash.h"

// Folds the vendor aliases into the names they stand for; answers the name to look up.
const char* resolveAlias(char* buffer, unsigned& length) {
    if (buffer[0] != '-')
        return buffer;
    if (buffer[1] == 'a') {
        if (!std::strcmp(buffer, "-apple-dashboard-region") || !std::strcmp(buffer, "-apple-line-clamp")) {
            // "-apple" becomes "-webkit": one character longer; the buffer has room for it.
            std::memmove(buffer + 7, buffer + 6, length - 6 + 1);
            std::memcpy(buffer, "-webkit", 7);
            ++length;
        }
        return buffer;
    }
    if (buffer[1] != 'w' || std::strncmp(buffer, "-webkit-", 8))
        return buffer;
    static const struct {
        const char* name;
        unsigned length;
    } unprefixed[] = { { "opacity", 7 }, { "border-top-left-radius", 22 }, { "border-top-right-radius", 23 },
                       { "border-bottom-right-radius", 26 }, { "border-bottom-left-radius", 25 } };
    for (const auto& name : unprefixed) {
        if (length == 8 + name.length && !std::memcmp(buffer + 8, name.name, name.length)) {
            length -= 8;
            return buffer + 8;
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

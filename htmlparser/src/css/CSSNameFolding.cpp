#include "css/CSSNameFolding.h"

bool foldCSSName(const Utf16Unit* characters, unsigned length, char* buffer) {
    // Without early exits, so the loop stays branch-free.
    bool outside = false;
    for (unsigned i = 0; i < length; ++i) {
        unsigned unit = characters[i];
        outside |= unit - 1 >= 126;
        buffer[i] = static_cast<char>(unit | (unit - 'A' < 26) << 5);
    }
    buffer[length] = '\0';
    return !outside;
}

#include "css/CSSNameFolding.h"

#include "platform/ASCIICType.h"

bool foldCSSName(const Utf16Unit* characters, unsigned length, char* buffer) {
    for (unsigned i = 0; i < length; ++i) {
        Utf16Unit unit = characters[i];
        if (unit == 0 || unit > 126)
            return false;
        buffer[i] = static_cast<char>(toASCIILower(unit));
    }
    buffer[length] = '\0';
    return true;
}

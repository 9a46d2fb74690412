// ASCII-only character classes and case folding of the document side.
#pragma once

#include "platform/UnicodeTypes.h"

inline bool isASCIIWhitespace(UChar32 c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
inline bool isASCIIUpper(UChar32 c) {
    return c >= 'A' && c <= 'Z';
}
inline bool isASCIILower(UChar32 c) {
    return c >= 'a' && c <= 'z';
}
inline bool isASCIIDigit(UChar32 c) {
    return c >= '0' && c <= '9';
}
inline UChar32 toASCIILower(UChar32 c) {
    return c | (isASCIIUpper(c) << 5);
}
inline UChar32 toASCIIUpper(UChar32 c) {
    return c & ~(isASCIILower(c) << 5);
}
// Value of a digit or letter in bases up to 36; 36 or more for anything else.
inline int asciiDigitValue(UChar32 c) {
    if (isASCIIDigit(c))
        return c - '0';
    UChar32 folded = toASCIILower(c);
    if (folded >= 'a' && folded <= 'z')
        return folded - 'a' + 10;
    return 36;
}

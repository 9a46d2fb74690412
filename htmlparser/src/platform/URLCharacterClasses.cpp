/*
 * Computes the class table behind the URL byte tests. classesOf derives the bits of one byte from
 * character lists, and buildTable applies it to all 256 values, so a change to a class belongs in
 * classesOf.
 */
#include "platform/URLCharacterClasses.h"

namespace {
constexpr bool isLetter(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr bool isDigit(int c) {
    return c >= '0' && c <= '9';
}
// Stops at the terminating NUL, so byte 0 is never found; classesOf tests it separately.
constexpr bool isIn(int c, const char* members) {
    for (; *members; ++members) {
        if (c == static_cast<unsigned char>(*members))
            return true;
    }
    return false;
}

// The classes of one byte below 128; every byte from 128 on is BadChar alone.
constexpr uint8_t classesOf(int c) {
    if (c >= 0x80)
        return BadChar;
    // Classes overlap: '%' gets UserInfoChar, HostChar, IPv6Char and BadChar, 4 + 8 + 16 + 64 =
    // 92.
    uint8_t classes = 0;
    if (isLetter(c))
        classes |= SchemeFirstChar;
    if (isLetter(c) || isDigit(c) || isIn(c, "+-."))
        classes |= SchemeChar;
    if (isLetter(c) || isDigit(c) || isIn(c, "!$%&'()*+,-.:;=_~"))
        classes |= UserInfoChar;
    if (isLetter(c) || isDigit(c) || isIn(c, "%-._"))
        classes |= HostChar;
    if (isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || isIn(c, "%:"))
        classes |= IPv6Char;
    if (c == 0 || isIn(c, "#/?"))
        classes |= SegmentEndChar;
    if ((c >= 0x01 && c <= 0x20) || c == 0x7F || isIn(c, "\"#%<>?"))
        classes |= BadChar;
    return classes;
}

constexpr std::array<uint8_t, 256> buildTable() {
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = classesOf(c);
    return table;
}
}  // namespace

// The initialiser is a constant expression, so the table is ready before any dynamic initialiser
// runs.
const std::array<uint8_t, 256> urlCharacterClasses = buildTable();

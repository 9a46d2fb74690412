// Byte classes of the URL parser.
#pragma once

#include <array>
#include <cstdint>

// One bit per class, so a single table byte holds all classes of a character: 'a' is in the first
// five, 1 + 2 + 4 + 8 + 16 = 31, while 'g' lacks IPv6Char and has 15.
enum URLCharClass : uint8_t {
    SchemeFirstChar = 1 << 0,
    SchemeChar = 1 << 1,
    UserInfoChar = 1 << 2,
    HostChar = 1 << 3,
    IPv6Char = 1 << 4,
    SegmentEndChar = 1 << 5,
    BadChar = 1 << 6,
};

extern const std::array<uint8_t, 256> urlCharacterClasses;

// The unsigned parameter keeps the index within 0 to 255 when a caller passes a negative char.
inline bool isURLClass(unsigned char byte, URLCharClass urlClass) {
    return urlCharacterClasses[byte] & urlClass;
}
inline bool isSchemeFirstChar(unsigned char c) { return isURLClass(c, SchemeFirstChar); }
inline bool isSchemeChar(unsigned char c) { return isURLClass(c, SchemeChar); }
inline bool isUserInfoChar(unsigned char c) { return isURLClass(c, UserInfoChar); }
inline bool isHostChar(unsigned char c) { return isURLClass(c, HostChar); }
inline bool isIPv6Char(unsigned char c) { return isURLClass(c, IPv6Char); }
inline bool isSegmentEndChar(unsigned char c) { return isURLClass(c, SegmentEndChar); }
inline bool isBadChar(unsigned char c) { return isURLClass(c, BadChar); }

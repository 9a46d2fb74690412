/*
 * Checks how colours are packed into one 32-bit value, with alpha in the top byte and then red,
 * green and blue, from integer components, from HSLA fractions and from hex text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "css/CSSColor.h"

namespace {

// Components outside 0..255 are clamped, not wrapped: 300 becomes FF and -5 becomes 00. makeRGB
// fills in an opaque alpha of FF.
TEST(CSSColor, ComponentsAreClampedAndPacked) {
    EXPECT_EQ(makeRGB(300, -5, 128), 0xFFFF0080u);
    EXPECT_EQ(makeRGB(0, 0, 0), 0xFF000000u);
    EXPECT_EQ(makeRGBA(1, 2, 3, 4), 0x04010203u);
    EXPECT_EQ(makeRGBA(-1, 256, 255, -100), 0x0000FFFFu);
    EXPECT_EQ(makeRGBA(255, 255, 255, 1000), 0xFFFFFFFFu);
}

// Hue is a fraction of the full circle, so 1/3 is green and 2/3 is blue. A half comes out as 7F,
// since 127.5 is not rounded up.
TEST(CSSColor, HSLA) {
    const struct {
        double h, s, l, a;
        RGBA32 expected;
    } cases[] = {
        { 0, 1, 0.5, 1, 0xFFFF0000 },
        { 1.0 / 3.0, 1, 0.5, 1, 0xFF00FF00 },
        { 2.0 / 3.0, 1, 0.5, 1, 0xFF0000FF },
        { 0.5, 1, 1, 1, 0xFFFFFFFF },
        { 0.5, 1, 0, 1, 0xFF000000 },
        { 0, 0, 0.5, 0.5, 0x7F7F7F7F },
        // Out-of-range and NaN inputs are clamped to 0..1 first.
        { -3, 2, 0.5, 7, 0xFFFF0000 },
        { NAN, NAN, NAN, NAN, 0x00000000 },
        { 0, 1, 9, 1, 0xFFFFFFFF },
    };
    for (const auto& c : cases)
        EXPECT_EQ(makeRGBAFromHSLA(c.h, c.s, c.l, c.a), c.expected) << c.h << " " << c.s << " " << c.l << " " << c.a;
}

// The text carries no '#' and must be exactly three or six hex digits; with three, each digit is
// doubled, so "abc" gives AABBCC.
TEST(CSSColor, HexColors) {
    const struct {
        const char16_t* text;
        bool ok;
        RGBA32 expected;
    } cases[] = {
        { u"abc", true, 0xFFAABBCC },
        { u"ABC", true, 0xFFAABBCC },
        { u"aabbcc", true, 0xFFAABBCC },
        { u"09fF00", true, 0xFF09FF00 },
        { u"000", true, 0xFF000000 },
        { u"ab", false, 0 },
        { u"abcd", false, 0 },
        { u"abcde", false, 0 },
        { u"abcdeff", false, 0 },
        { u"", false, 0 },
        { u"abg", false, 0 },
        { u"12345g", false, 0 },
        { u"a\u0100c", false, 0 },
        { u" abc", false, 0 },
    };
    for (const auto& c : cases) {
        // A recognisable start value shows that a failed parse leaves the caller's colour as it
        // was.
        RGBA32 color = 0x12345678;
        EXPECT_EQ(Color::parseHexColor(String(c.text), color), c.ok) << String(c.text).latin1().data();
        EXPECT_EQ(color, c.ok ? c.expected : 0x12345678u) << String(c.text).latin1().data();
    }
    // A null string is refused like an empty one, again without touching the output.
    RGBA32 untouched = 7;
    EXPECT_FALSE(Color::parseHexColor(String(), untouched));
    EXPECT_EQ(untouched, 7u);
}

}  // namespace

/*
 * Pins the exact result of both conversions, for characters of one to four bytes and for broken
 * text.
 */
#include <gtest/gtest.h>

#include "os/utf8_conversion.h"

namespace {

TEST(Utf8Conversion, RoundTripsThroughUtf8AndReplacesBrokenText) {
    const std::u16string text = u"a\u00e9\u20ac\U0001F600z";
    EXPECT_EQ(OS::utf8FromWide(text), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
    EXPECT_EQ(OS::wideFromUtf8(OS::utf8FromWide(text)), text);
    EXPECT_EQ(OS::utf8FromWide(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    // C0 and 80 are replaced one by one, the cut-off E2 82 as a whole. The literal is split so
    // that "b" is not read as a hex digit.
    EXPECT_EQ(OS::wideFromUtf8("a\xC0\x80" "b\xE2\x82"), u"a\uFFFD\uFFFDb\uFFFD");
}

}  // namespace

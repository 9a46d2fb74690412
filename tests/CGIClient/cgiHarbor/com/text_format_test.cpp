#include <gtest/gtest.h>

#include "com/hresult.h"
#include "com/text_format.h"

namespace {

TEST(TextFormat, RoundTripsThroughUtf8AndReplacesBrokenText) {
    const std::u16string text = u"a\u00e9\u20ac\U0001F600z";
    EXPECT_EQ(toUtf8(text), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(fromUtf8("a\xC0\x80" "b\xE2\x82"), u"a\uFFFD\uFFFDb\uFFFD");
}

TEST(TextFormat, KeepsAtMostOneUnitLessThanTheBufferAndNeverHalfAPair) {
    EXPECT_EQ(formatUtf16(6, "%s-%d", "abc", 42), u"abc-4");
    EXPECT_EQ(formatUtf16(0, "%s-%d", "abc", 42), u"abc-42");
    EXPECT_EQ(formatUtf16(3, "%s", "x\xF0\x9F\x98\x80"), u"x");
    EXPECT_EQ(formatUtf16(4, "%s", "x\xF0\x9F\x98\x80"), u"x\U0001F600");
}

TEST(HresultMessage, KnownAndUnknownResults) {
    EXPECT_EQ(hresultMessage(E_FAIL), u"Unspecified error");
    EXPECT_EQ(hresultMessage(hresultOf(0x80001234)), u"Unknown error 0x80001234");
}

}  // namespace

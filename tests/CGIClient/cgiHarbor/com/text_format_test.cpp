/*
 * Checks UTF-16 formatting under a size limit and the texts of two HRESULTs.
 */
#include <gtest/gtest.h>

#include "com/hresult.h"
#include "com/text_format.h"

namespace {

// A size of 0 sets no limit. U+1F600 takes two units, so size 3 has room for x and half the pair,
// and only x stays.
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

/*
 * Fixes the exact output of the host's JSON quoting for byte strings and UTF-16 text, and of its
 * conversions between the two encodings.
 */
#include <gtest/gtest.h>

#include "tools/lumo-host/json_lines.h"

namespace {

using lumohost::jsonString;

TEST(JsonLines, NarrowBytesKeepValidUtf8AndEscapeTheRest) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain", "\"plain\""},
        {"q\"b\\s", "\"q\\\"b\\\\s\""},
        {"\t\n\r\x01\x7f", "\"\\t\\n\\r\\u0001\\u007f\""},
        {"\xc3\xa9", "\"\xc3\xa9\""},
        {"\xff", "\"\\u00ff\""},
        {"\xc0\xaf", "\"\\u00c0\\u00af\""},      // overlong
        {"\xe2\x82", "\"\\u00e2\\u0082\""},      // cut short
        {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},  // encoded surrogate
        {std::string("a\0b", 3), "\"a\\u0000b\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jsonString(c.in), c.out);
}

TEST(JsonLines, WideTextBecomesUtf8WithLoneSurrogatesEscaped) {
    EXPECT_EQ(jsonString(std::u16string(u"\u00e9\U0001F600\"")), "\"\xc3\xa9\xf0\x9f\x98\x80\\\"\"");
    EXPECT_EQ(jsonString(std::u16string(1, char16_t(0xD800))), "\"\\ud800\"");
    EXPECT_EQ(jsonString(std::u16string(u"\x1f")), "\"\\u001f\"");
}

// Unlike the quoting, the conversions lose what is invalid: the byte 0xFF and a lone surrogate
// both become U+FFFD, whose UTF-8 form is ef bf bd.
TEST(JsonLines, Utf8RoundTripReplacesBadBytes) {
    EXPECT_EQ(lumohost::fromUtf8("a\xc3\xa9\xff\xf0\x9f\x98\x80"), std::u16string(u"a\u00e9\uFFFD\U0001F600"));
    EXPECT_EQ(lumohost::toUtf8(std::u16string(1, char16_t(0xDC00))), "\xef\xbf\xbd");
}

}  // namespace

/*
 * Checks the text conversions between UTF-16, UTF-8 and the ANSI code page, with exact bytes and
 * return values. The conversions to and from a code page return a count that includes the
 * terminator, so 0 is free to mean failure, and a failed call must leave the caller's output as it
 * was. The too-small buffer is also expected to leave one trace line, which is caught by a capture
 * that stands in as the sink.
 */
#include <gtest/gtest.h>

#include <string>

#include "os/code_page.h"
#include "CGIClient/cgiHarbor/support/debug_log_capture.h"
#include "text/mbwc.h"
#include "text/utf8_text.h"

namespace {

std::string hex(const char* text) {
    std::string out;
    char byte[4];
    for (const char* p = text; *p; ++p) {
        // Four characters hold two digits, the space and the terminator; the cast keeps bytes from
        // 80 up from being sign-extended into longer numbers.
        snprintf(byte, sizeof byte, "%02X ", static_cast<unsigned char>(*p));
        out += byte;
    }
    if (!out.empty())
        out.pop_back();
    return out;
}

TEST(Utf16ToUtf8, EncodesEachUnitOnItsOwn) {
    struct Case {
        std::u16string text;
        const char* bytes;
    } cases[] = {
        {u"A", "41"},
        {u"\u00E9", "C3 A9"},
        {u"\u07FF", "DF BF"},
        {u"\u20AC", "E2 82 AC"},
        {u"\U0001F600", "ED A0 BD ED B8 80"},  // a surrogate pair becomes two three-byte sequences
        {u"", ""},
    };
    for (const auto& c : cases) {
        Utf8Text text(c.text.c_str());
        EXPECT_EQ(hex(text.c_str()), c.bytes);
    }
}

TEST(Utf16ToUtf8, NullGivesNullAndTheHolderReadsEmpty) {
    EXPECT_EQ(Utf16ToUtf8(nullptr), nullptr);
    Utf8Text text(nullptr);
    ASSERT_NE(text.c_str(), nullptr);
    EXPECT_STREQ(text.c_str(), "");
}

TEST(MBToWC, NeedAboveTheBufferFailsWithItsTrace) {
    DebugLogCapture capture;
    char16_t buffer[1024];
    // With the terminator, 1023 characters fill the 1024 units exactly; the 1024 characters
    // further down need one unit more and are refused.
    std::string fits(1023, 'x');
    EXPECT_EQ(MBWC::MBToWC(fits.c_str(), buffer, 1024, OS::kCodePageAnsi, 0), 1024);
    EXPECT_EQ(buffer[1022], u'x');
    EXPECT_EQ(buffer[1023], 0);
    EXPECT_TRUE(capture.lines.empty());

    std::string tooLong(1024, 'y');
    buffer[0] = u'!';
    EXPECT_EQ(MBWC::MBToWC(tooLong.c_str(), buffer, 1024, OS::kCodePageAnsi, 0), 0);
    EXPECT_EQ(buffer[0], u'!');
    ASSERT_EQ(capture.lines.size(), 1u);
    const CapturedLine& line = capture.lines[0];
    EXPECT_EQ(line.level, 70);
    EXPECT_EQ(line.source, "mbwc_MBWC");
    EXPECT_EQ(line.line, 18);
    std::string expected = "[MBWC::MBToWC] MBWC error. Not enough buffer or wrong function was called. pszMultiByteStr=" +
                           tooLong + ", nWideCharLength=1024, CodePage=0, dwFlags=0";
    ASSERT_GE(line.message.size(), expected.size());
    // Only the end is compared, as the line starts with a prefix that holds the program's name.
    EXPECT_EQ(line.message.substr(line.message.size() - expected.size()), expected);
}

TEST(MBWCStrings, AnsiCodePageIsWindows1252BothWays) {
    std::u16string wide;
    // Eight characters and the terminator make 9. Byte 80 becomes the euro sign, while 81, which
    // has no character in this code page, becomes the control character of the same value.
    EXPECT_EQ(MBWC::ToWString("caf\xE9 \x80 \x81", wide, OS::kCodePageAnsi, 0, nullptr), 9);
    EXPECT_EQ(wide, u"caf\u00E9 \u20AC \u0081");

    std::string narrow;
    // Twelve units and the terminator make 13. A unit without a counterpart becomes a question
    // mark, and the surrogate pair counts as two units, hence two marks.
    EXPECT_EQ(MBWC::ToString(u"caf\u00E9 \u20AC\u2019 \u4E2D \U0001F600", narrow, OS::kCodePageAnsi, 0, nullptr), 13);
    EXPECT_EQ(narrow, "caf\xE9 \x80\x92 ? ??");
}

TEST(MBWCStrings, EmptyTextGivesOneUnitAndFailuresLeaveTheOutput) {
    std::u16string wide = u"old";
    EXPECT_EQ(MBWC::ToWString("", wide, OS::kCodePageAnsi, 0, nullptr), 1);
    EXPECT_EQ(wide, u"");

    wide = u"kept";
    unsigned error = 0;
    EXPECT_EQ(MBWC::ToWString("x", wide, 932, 0, &error), 0);
    EXPECT_EQ(error, OS::kErrorInvalidParameter);
    EXPECT_EQ(wide, u"kept");

    std::string narrow = "kept";
    error = 0;
    EXPECT_EQ(MBWC::ToString(u"x", narrow, 932, 0, &error), 0);
    EXPECT_EQ(error, OS::kErrorInvalidParameter);
    EXPECT_EQ(narrow, "kept");
}

}  // namespace

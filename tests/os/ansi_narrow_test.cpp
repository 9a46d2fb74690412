/*
 * Checks the conversion of UTF-16 text to Windows-1252 bytes, including characters that have none.
 */
#include <gtest/gtest.h>

#include "os/ansi_narrow.h"

namespace {

TEST(AnsiNarrow, ConvertsToWindows1252WithQuestionMarks) {
    struct Case {
        std::u16string text;
        std::string narrow;
    };
    const Case cases[] = {
        {u"plain", "plain"},
        {u"caf\u00e9", "caf\xE9"},
        {u"\u20ac\u2019", "\x80\x92"},
        {u"a\u4e2db", "a?b"},
        {u"\U0001F600", "??"},
        {std::u16string(1, char16_t(0xDC00)) + u"x", "?x"},
        {u"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OS::toAnsiNarrow(c.text), c.narrow);
}

}  // namespace

/*
 * Runs the CSS quoting and identifier-serializing functions over tables of UTF-16 input and exact
 * expected output. Functions that return their result go through one table runner, and functions
 * that append to an output argument go through another. Both compare results as std::u16string, so
 * control characters and lone surrogates are checked unit by unit.
 */
#include <gtest/gtest.h>

#include <string>

#include "css/CSSQuoting.h"

namespace {

// A null String becomes "(null)", so a null result cannot pass where an empty one is expected.
std::u16string units(const String& text) {
    return text.isNull() ? u"(null)" : std::u16string(text.characters(), text.length());
}

struct QuoteCase {
    std::u16string input;
    std::u16string expected;
};

void expectAll(String (*function)(const String&), const std::initializer_list<QuoteCase>& cases) {
    for (const QuoteCase& c : cases) {
        // The length is passed explicitly, so the row holding a single NUL arrives as one unit.
        String input(c.input.data(), static_cast<unsigned>(c.input.size()));
        EXPECT_EQ(units(function(input)), c.expected) << String(input).latin1().data();
    }
}

void expectAllAppended(void (*function)(const String&, String&), const std::initializer_list<QuoteCase>& cases) {
    for (const QuoteCase& c : cases) {
        // Starting from "x" catches a function that overwrites its output. It also shows that
        // "first character" means first in the input: "1a" must still give "x\31 a".
        String output("x");
        function(String(c.input.data(), static_cast<unsigned>(c.input.size())), output);
        EXPECT_EQ(units(output), u"x" + c.expected);
    }
}

TEST(CSSQuoting, QuoteCSSString) {
    // A hex escape needs a closing space only when the next character would be absorbed: tab then
    // "a" gives "\9 a", but tab then "g" gives "\9g".
    expectAll(quoteCSSString, {
        { u"", u"''" },
        { u"it's", u"'it\\'s'" },
        { u"a\\b", u"'a\\\\b'" },
        { u"\ta", u"'\\9 a'" },
        { u"\tg", u"'\\9g'" },
        { u"\tF", u"'\\9 F'" },
        { u"\t ", u"'\\9  '" },
        { u"\t\n", u"'\\9\\a'" },
        { u"\t'", u"'\\9\\''" },
        { std::u16string(1, u'\0'), u"'\\0'" },
        { u"\x1f", u"'\\1f'" },
        { u"\x7f" u"1", u"'\\7f 1'" },
        { u"\"", u"'\"'" },
        { u"\U0001F600", u"'\U0001F600'" },
        { u"\xd800x\xdc00", u"'\xd800x\xdc00'" },
    });
}

TEST(CSSQuoting, QuoteIfNeeded) {
    expectAll(quoteCSSStringIfNeeded, {
        { u"Arial", u"Arial" },
        { u"-foo", u"-foo" },
        { u"Times New Roman", u"'Times New Roman'" },
        { u"12px", u"'12px'" },
        { u"-", u"'-'" },
        { u"", u"''" },
    });
    expectAll(quoteCSSURLIfNeeded, {
        { u"a/b.png", u"a/b.png" },
        { u"", u"" },
        { u"a b.png", u"'a b.png'" },
        { u"a(b)", u"'a(b)'" },
        { u"it's", u"'it\\'s'" },
    });
    EXPECT_EQ(units(quoteCSSStringIfNeeded(String())), u"''");
}

TEST(CSSQuoting, SerializeIdentifier) {
    // A digit is escaped by code only at the start or after a single leading hyphen, so "1"
    // becomes "\31 " there and "a1" stays as it is.
    expectAllAppended(serializeIdentifier, {
        { u"1a", u"\\31 a" },
        { u"-1a", u"-\\31 a" },
        { u"--a", u"-\\-a" },
        { u"a.b", u"a\\.b" },
        { u"a-1", u"a-1" },
        { u"a1", u"a1" },
        { u"-", u"-" },
        { u"a\tb", u"a\\9 b" },
        { u"a b", u"a\\ b" },
        { u"[x]^`{}\x7f", u"\\[x\\]\\^\\`\\{\\}\\\x7f" },
        { u"_\u00e9", u"_\u00e9" },
        { u"\U0001F600" u"1", u"\U0001F600" u"1" },  // the pair is one code point: "1" is third
        { u"\xdc00" u"1", u"\xdc00" u"1" },
        { u"", u"" },
    });
}

TEST(CSSQuoting, SerializeString) {
    // Here the space after a hex escape is unconditional, even before the closing quote, unlike
    // quoteCSSString.
    expectAllAppended(serializeString, {
        { u"a\"b", u"\"a\\\"b\"" },
        { u"a\nb", u"\"a\\a b\"" },
        { u"\\", u"\"\\\\\"" },
        { u"'\x7f", u"\"'\x7f\"" },
        { u"\x1f", u"\"\\1f \"" },
        { u"\U0001F600\xd800", u"\"\U0001F600\xd800\"" },
        { u"", u"\"\"" },
    });
}

}  // namespace

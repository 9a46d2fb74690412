// The tokenizer over its buffer: set-up, the end of input, line counts, token texts and values,
// and hostile sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CSSTokenizerTestSupport.h"
#include "css/parser/CSSTokenizerEntries.h"

namespace {

// Copies by length, so the zero units at the end are part of the result and can be compared.
std::u16string bufferOf(const CSSTokenizer& tokenizer) {
    return std::u16string(tokenizer.buffer(), tokenizer.bufferLength());
}

// Puts the text into the buffer without prefix or suffix.
void setUp(CSSTokenizer& tokenizer, const std::u16string& text) {
    tokenizer.setup("", text.data(), text.size(), "");
}

// Checks the exact buffer for each entry. With the value entry, "a{}" comes to stand between
// "@-webkit-value{" and "} ", followed by two zero units. The zeros are added as a counted string
// because a plain literal would be cut at the first one.
TEST(CSSTokenizer, EachEntryWrapsTheTextAndEndsInTwoZeroUnits) {
    // The entry is held by reference so that the lookup by name can be checked for the very same
    // object, not an equal one.
    struct WrapCase {
        const CSSEntryWrapper& entry;
        const char16_t* buffer;
    };
    const WrapCase cases[] = {
        {cssSheetEntry(), u"a{}"},
        {cssRuleEntry(), u"a{}"},
        {cssValueEntry(), u"@-webkit-value{a{}} "},
        {cssSelectorEntry(), u"@-webkit-selector{a{}}"},
        {cssMediaQueryEntry(), u"@-webkit-mediaquery a{}} "},
    };
    for (const WrapCase& c : cases) {
        CSSTokenizer tokenizer;
        tokenizer.setup(c.entry.prefix, u"a{}", 3, c.entry.suffix);
        EXPECT_EQ(bufferOf(tokenizer), std::u16string(c.buffer) + std::u16string(2, u'\0')) << c.entry.name;
        EXPECT_EQ(findCSSEntryWrapper(c.entry.name), &c.entry);
    }
    EXPECT_EQ(findCSSEntryWrapper("declarations"), nullptr);
}

// The selector suffix is a bare "}" with no space after it. That is enough: no longer token starts
// with "}", so it is returned even as the last unit, and it also ends the identifier before it.
TEST(CSSTokenizer, TheSelectorBufferKeepsItsLastBrace) {
    CSSTokenizer tokenizer;
    tokenizer.setup(cssSelectorEntry().prefix, u"div > p", 7, cssSelectorEntry().suffix);
    std::string tokens;
    while (tokenizer.nextToken())
        tokens += describeToken(tokenizer) + "|";
    EXPECT_EQ(tokens, "WEBKIT_SELECTOR_SYM|'{'|IDENT div|WHITESPACE|'>'|WHITESPACE|IDENT p|'}'|");
}

// Only one unit stands behind the pointer, so set-up must reject the length before it reads the
// text. The text is dropped whole rather than cut, while the prefix and suffix stay in place. The
// second length is the largest size_t, where adding the prefix length would wrap round.
TEST(CSSTokenizer, ATextPastTheSizeLimitGivesAnEmptyText) {
    const char16_t unit = u'a';
    for (size_t length : {static_cast<size_t>(INT32_MAX), static_cast<size_t>(-1)}) {
        CSSTokenizer tokenizer;
        tokenizer.setup("@-webkit-value{", &unit, length, "} ");
        EXPECT_EQ(bufferOf(tokenizer), std::u16string(u"@-webkit-value{} ") + std::u16string(2, u'\0'));
    }
}

// Callers may go on asking after the end: each further call answers 0, with an empty token.
TEST(CSSTokenizer, EndOfInputIsSticky) {
    CSSTokenizer tokenizer;
    setUp(tokenizer, u"a;");
    EXPECT_EQ(tokenizer.nextToken(), tokenKindNumber(CSSTokenKind::IDENT));
    EXPECT_EQ(tokenizer.nextToken(), ';');
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(tokenizer.nextToken(), 0);
    EXPECT_EQ(tokenizer.length(), 0);
}

// A zero unit ends the input even with text behind it; the length 7 is given so that the literal
// isn't cut there. An open comment, string or URL takes all the rest with it, semicolons included.
// In the last case the c after the quoted string already rules out a URI, so "url(" becomes a
// function and scanning goes on until the final d, which is lost as unfinished.
TEST(CSSTokenizer, AZeroUnitOrAnOpenConstructEndsTheInput) {
    struct EndCase {
        std::u16string text;
        const char* tokens;
    };
    const EndCase cases[] = {
        {std::u16string(u"a;\0b;c;", 7), "IDENT a|';'|EOF"},
        {u"a;/* b; c; d", "IDENT a|';'|EOF"},
        {u"a;'b; c; d", "IDENT a|';'|EOF"},
        {u"a;url(b;c;d", "IDENT a|';'|EOF"},
        {u"a;url( 'b' c; d", "IDENT a|';'|FUNCTION url(|WHITESPACE|STRING b|WHITESPACE|IDENT c|';'|WHITESPACE|EOF"},
    };
    for (const EndCase& c : cases)
        EXPECT_EQ(describeTokens(c.text), c.tokens) << OS::utf8FromWide(c.text);
}

TEST(CSSTokenizer, LinesAreCountedInCommentsAndWhiteSpaceOnly) {
    CSSTokenizer tokenizer;
    setUp(tokenizer, u"a\n\n/*\n*/'x\\\ny'\r\f b\r\n;");
    tokenizer.setLineNumber(5);
    struct Step {
        int kind;
        int line;
    };
    const Step steps[] = {
        {tokenKindNumber(CSSTokenKind::IDENT), 5},  {tokenKindNumber(CSSTokenKind::WHITESPACE), 7},
        {tokenKindNumber(CSSTokenKind::STRING), 8}, {tokenKindNumber(CSSTokenKind::WHITESPACE), 8},
        {tokenKindNumber(CSSTokenKind::IDENT), 8},  {tokenKindNumber(CSSTokenKind::WHITESPACE), 9},
        {';', 9},                                    {0, 9},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(tokenizer.nextToken(), step.kind);
        EXPECT_EQ(tokenizer.lineNumber(), step.line) << describeToken(tokenizer);
    }
}

// The value is read from the digits alone: ".25__qem" drops five units and "5%%" two. Leading
// zeros don't make a number octal, so "0009" is 9. The fractions used are exact in binary, which
// allows a comparison without tolerance.
TEST(CSSTokenizer, NumbersLeaveOutTheirSuffix) {
    struct NumberCase {
        const char16_t* text;
        CSSTokenKind kind;
        double number;
    };
    const NumberCase cases[] = {
        {u"5%%;", CSSTokenKind::PERCENTAGE, 5},   {u"1.5em;", CSSTokenKind::EMS, 1.5},
        {u".25__qem;", CSSTokenKind::QEMS, 0.25}, {u"3khz;", CSSTokenKind::KHERZ, 3},
        {u"7grad;", CSSTokenKind::GRADS, 7},      {u"0009;", CSSTokenKind::INTEGER, 9},
    };
    for (const NumberCase& c : cases) {
        CSSTokenizer tokenizer;
        setUp(tokenizer, c.text);
        EXPECT_EQ(tokenizer.nextToken(), tokenKindNumber(c.kind)) << OS::utf8FromWide(c.text);
        EXPECT_EQ(tokenizer.number(), c.number) << OS::utf8FromWide(c.text);
    }
}

// The decoded text is written over the raw text, so the token still points into the buffer. It may
// contain a zero unit, as "\0 " does here, so readers must go by length() and not look for a
// terminator.
TEST(CSSTokenizer, EscapesAreDecodedInPlace) {
    struct TextCase {
        const char16_t* text;
        std::u16string decoded;
    };
    // A lone surrogate such as D800 is kept as it is, while 10FFFF, which doesn't fit in one unit,
    // becomes U+FFFD. In a string "\f", "\r" and "\r\n" each count as one line break and vanish
    // along with their backslash.
    const TextCase cases[] = {
        {u"a\\0 b;", std::u16string(u"a\0b", 3)},
        {u"\\d800;", u"\xD800"},
        {u"\\10FFFF;", u"\xFFFD"},
        {u"'a\\\fb\\\rc\\\r\nd';", u"abcd"},
        // Only a string token drops an escaped line break.
        {u"url('a\\\nb');", u"a\nb"},
        {u"url( \\61  );", u"a"},
    };
    for (const TextCase& c : cases) {
        CSSTokenizer tokenizer;
        std::u16string text = c.text;
        setUp(tokenizer, text);
        tokenizer.nextToken();
        EXPECT_EQ(std::u16string(tokenizer.characters(), tokenizer.length()), c.decoded) << OS::utf8FromWide(text);
        EXPECT_GE(tokenizer.characters(), tokenizer.buffer());
        EXPECT_LE(tokenizer.characters() + tokenizer.length(), tokenizer.buffer() + tokenizer.bufferLength());
    }
}

// A tokenizer used for a second text goes on in the state the first one left. describeTokens
// relies on this to reach the other start states; an independent text needs a new tokenizer.
TEST(CSSTokenizer, SetUpKeepsTheStartState) {
    CSSTokenizer tokenizer;
    setUp(tokenizer, u"@media ");
    tokenizer.nextToken();
    EXPECT_EQ(tokenizer.startState(), CSSStartState::MediaQuery);
    setUp(tokenizer, u"not ");
    EXPECT_EQ(tokenizer.nextToken(), tokenKindNumber(CSSTokenKind::MEDIA_NOT));
}

// Long runs end in one scan each (the sanitizer tree shows no read past the buffer).
TEST(CSSTokenizer, HostileSizes) {
    const size_t megabyte = 1 << 20;
    struct HostileCase {
        std::u16string text;
        const char* tokens;
    };
    // The first and last cases have no listing, as it would be far too long; they are checked by
    // hand below, and the loop covers only indexes 1 to 3.
    const HostileCase cases[] = {
        {std::u16string(megabyte, u'a') + u";", nullptr},
        {u"'" + std::u16string(megabyte, u'a'), "EOF"},
        {u"/*" + std::u16string(megabyte, u'a'), "EOF"},
        {u"url(" + std::u16string(megabyte, u'a'), "EOF"},
        {u"\"" + std::u16string(megabyte, u'\'') + u"\n;", nullptr},
    };
    {
        CSSTokenizer tokenizer;
        setUp(tokenizer, cases[0].text);
        EXPECT_EQ(tokenizer.nextToken(), tokenKindNumber(CSSTokenKind::IDENT));
        EXPECT_EQ(static_cast<size_t>(tokenizer.length()), megabyte);
    }
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(describeTokens(cases[i].text), cases[i].tokens) << i;
    {
        // The open string fails at the line break; its quote stands alone and the rest is strings.
        CSSTokenizer tokenizer;
        setUp(tokenizer, cases[4].text);
        EXPECT_EQ(tokenizer.nextToken(), '"');
        size_t strings = 0;
        while (tokenizer.nextToken() == tokenKindNumber(CSSTokenKind::STRING))
            ++strings;
        // Each two single quotes form one empty string, so 1048576 quotes give 524288 tokens.
        EXPECT_EQ(strings, megabyte / 2);
        EXPECT_EQ(tokenizer.kind(), tokenKindNumber(CSSTokenKind::WHITESPACE));
    }
    {
        CSSTokenizer tokenizer;
        // Every unit is a token here, and the last brace must be counted too, though nothing
        // follows it.
        std::u16string braces(1000000, u'}');
        setUp(tokenizer, braces);
        size_t count = 0;
        while (tokenizer.nextToken() == '}')
            ++count;
        EXPECT_EQ(count, braces.size());
        EXPECT_EQ(tokenizer.kind(), 0);
    }
}

}  // namespace

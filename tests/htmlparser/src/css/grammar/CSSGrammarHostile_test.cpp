// Hostile sheets: huge lists, chains and names, numbers past every range, unterminated input
// and the internal wrapper forms at the start of a sheet. None may crash, hang or leak.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSNames.h"
#include "css/CSSParser.h"
#include "css/CSSPrimitiveValue.h"
#include "css/CSSSelectorList.h"
#include "css/CSSStatics.h"
#include "css/CSSStyleRule.h"
#include "tests/htmlparser/src/css/grammar/CSSGrammarTestSupport.h"

namespace {

using csstest::repeated;
using csstest::rulesOf;
using csstest::text;

typedef csstest::DocumentSheetTest CSSGrammarHostileTest;

// The cast is unchecked: the caller must know that the index exists and that the rule there is a
// style rule.
const CSSStyleRule* styleRule(CSSStyleSheet* sheet, unsigned index)
{
    return static_cast<const CSSStyleRule*>(sheet->item(index));
}

// Texts whose rules print short enough to compare whole.
TEST_F(CSSGrammarHostileTest, SheetsPrintWhatSurvived)
{
    // A double ends near 1.8e308, so 400 nines overflow to infinity. The cases below show that
    // z-index keeps the value as inf, while font-weight drops the declaration.
    const std::string digits400 = repeated("", "9", 400);
    // Recovery decides what remains. Input that ends early keeps finished declarations, as in the
    // open @media block, but loses an unfinished string or url. Leading semicolons cost only the
    // rule after them, so q survives; leading closing braces cost p as well.
    struct Case {
        std::string sheet;
        const char* rules;
    } cases[] = {
        { "p { margin:" + repeated("", " 1px", 1000000) + " } q { }", "p { }|q { }|" },
        { "p {" + repeated("", " width: 0;", 1000000) + " }", "p { width: 0px; }|" },
        { "p { " + repeated("", "a", 1 << 20) + ": red; width: 0 }", "p { width: 0px; }|" },
        { "p { color: hsl(" + digits400 + ", 50%, 50%); width: 0 }", "p { color: ; width: 0px; }|" },
        { "p { font-weight: " + digits400 + "; width: 0 }", "p { width: 0px; }|" },
        { "p { z-index: " + digits400 + " }", "p { z-index: inf; }|" },
        { "p { z-index: -" + digits400 + " }", "p { z-index: -inf; }|" },
        { "li:nth-child(" + digits400 + ") { }", "li:nth-child( { }|" },
        { "@media screen { a { color: red ", "@media  { \n  a { color: 77; }\n}|" },
        { "a { b { c { d", "a { }|" },
        { "p { content: 'abc", "p { }|" },
        { "p { width: 0 } /* open", "p { width: 0px; }|" },
        { "p { background: url(a.png", "p { }|" },
        { "@import url(", "" },
        { repeated("", "}", 100000) + "p { }", "" },
        { repeated("", ";", 100000) + "p { } q { }", "q { }|" },
    };
    for (const Case& c : cases) {
        CountedPtr<CSSStyleSheet> fresh = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
        CSSParser parser(true);
        parser.parseSheet(fresh.get(), String(c.sheet.c_str()));
        // The start of the sheet is enough to identify a case; printing it whole would put
        // megabytes into a failure message.
        EXPECT_EQ(rulesOf(fresh.get()), c.rules) << c.sheet.substr(0, 60);
    }
}

TEST_F(CSSGrammarHostileTest, MillionSelectorsInAListAndInAChain)
{
    constexpr unsigned count = 1000000;
    // Commas separate selectors, so the first text counts a million. Descendant and child
    // combinators build one selector from a million parts, so the other two count 1.
    struct Case {
        std::string sheet;
        unsigned selectors;
    } cases[] = {
        { repeated("", "a,", count - 1) + "a { }", count },
        { repeated("", "a ", count) + "{ }", 1 },
        { repeated("", "a>", count - 1) + "a { }", 1 },
    };
    for (const Case& c : cases) {
        CountedPtr<CSSStyleSheet> fresh = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
        CSSParser parser(true);
        parser.parseSheet(fresh.get(), String(c.sheet.c_str()));
        // Has to stop the test on failure, because the next line reads rule 0 without a check.
        ASSERT_EQ(fresh->length(), 1u) << c.sheet.substr(0, 20);
        EXPECT_EQ(styleRule(fresh.get(), 0)->selectorList()->size(), c.selectors) << c.sheet.substr(0, 20);
    }
}

// One family of many words is built once, not copied per word.
TEST_F(CSSGrammarHostileTest, LongFontFamily)
{
    constexpr unsigned words = 100000;
    CountedPtr<CSSStyleSheet> fresh = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
    CSSParser parser(true);
    parser.parseSheet(fresh.get(), String(("p { font-family:" + repeated("", " w", words) + " }").c_str()));
    ASSERT_EQ(fresh->length(), 1u);
    CountedPtr<CSSValue> family = styleRule(fresh.get(), 0)->declaration()->getPropertyCSSValue(CSSPropertyFontFamily);
    ASSERT_TRUE(family);
    // Unquoted words of a family are joined by single spaces, and the result is quoted because it
    // contains them: 99999 times "w " and a final w.
    EXPECT_EQ(text(family->cssText()), "'" + repeated("", "w ", words - 1) + "w'");
}

// A sheet may start with the forms the other entry points put in front of their texts; the
// rules inside them are not the sheet's.
TEST_F(CSSGrammarHostileTest, SheetsStartingWithInternalForms)
{
    // Each of the seven prefixes is combined with each of the five endings, which range from
    // nothing at all to a closed form followed by a further rule. In all 35 sheets no rule may
    // reach the sheet.
    for (const char* prefix : { "@-webkit-rule{", "@-webkit-decls{", "@-webkit-value{", "@-webkit-selector{",
                                "@-webkit-mediaquery ", "@-webkit-variables-decls{", "@-webkit-keyframe-rule{" }) {
        for (const char* rest : { "", "a { color: red } b { }", "a{}}", "}", "color: red} c { }" }) {
            CountedPtr<CSSStyleSheet> fresh = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
            CSSParser parser(false);
            parser.parseSheet(fresh.get(), String((std::string(prefix) + rest).c_str()));
            EXPECT_EQ(rulesOf(fresh.get()), "") << prefix << rest;
        }
    }
}

// Past the colour cache's limit every rule keeps its own colour.
TEST_F(CSSGrammarHostileTest, ManyDistinctColours)
{
    constexpr unsigned count = 513;
    std::string sheetText;
    char rule[40];
    for (unsigned i = 1; i <= count; ++i) {
        // Six padded hex digits make every colour distinct and valid, from #000001 to #000201 for
        // 513. A line takes 21 characters plus the terminator, well within the buffer.
        std::snprintf(rule, sizeof rule, "p { color: #%06x }\n", i);
        sheetText += rule;
    }
    CountedPtr<CSSStyleSheet> fresh = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
    CSSParser parser(true);
    parser.parseSheet(fresh.get(), String(sheetText.c_str()));
    ASSERT_EQ(fresh->length(), count);
    for (unsigned i = 0; i < count; ++i) {
        CountedPtr<CSSValue> color = styleRule(fresh.get(), i)->declaration()->getPropertyCSSValue(CSSPropertyColor);
        ASSERT_TRUE(color && color->isPrimitiveValue()) << i;
        // Rule i was written with colour i + 1, and the parser adds full opacity in the top byte:
        // the last rule, i = 512, must hold 0xFF000201.
        EXPECT_EQ(static_cast<CSSPrimitiveValue*>(color.get())->getRGBA32Value(), 0xFF000000u | (i + 1)) << i;
    }
}

// The shared values of a new cycle serve a parse after the old ones were let go.
TEST_F(CSSGrammarHostileTest, ParseAfterTheStaticsCycled)
{
    // The order matters: the old shared values must be gone before the new set is made, or the
    // parse below would not prove that it works with the new ones.
    releaseCSSStatics();
    initializeCSSStatics();
    CountedPtr<CSSStyleSheet> fresh = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
    CSSParser parser(true);
    parser.parseSheet(fresh.get(), "p { border: solid; color: red; width: initial }");
    // The border shorthand sets its style on all four sides and resets the parts it does not
    // mention, so width and colour print as initial. Keywords such as solid and red show up as
    // their numbers, 11 and 77.
    EXPECT_EQ(rulesOf(fresh.get()),
              "p { border-top-style: 11; border-right-style: 11; border-bottom-style: 11; border-left-style: 11; "
              "border-width: initial; border-color: initial; color: 77; width: initial; }|");
}

}  // namespace

#include <gtest/gtest.h>

#include "css/CSSParser.h"
#include "css/CSSRuleList.h"
#include "css/CSSSelectorList.h"
#include "tests/htmlparser/src/css/CSSObjectModelSupport.h"

namespace {

using csstest::text;

typedef csstest::DocumentSheetTest CSSGrammarTest;

std::string rulesOf(CSSStyleSheet* sheet)
{
    std::string out;
    for (unsigned i = 0; i < sheet->length(); ++i)
        out += text(static_cast<CSSRule*>(sheet->item(i))->cssText()) + "|";
    return out;
}

TEST_F(CSSGrammarTest, SheetsGiveTheirRules)
{
    struct Case {
        const char* sheet;
        const char* rules;
    } cases[] = {
        { "p { color: red", "p { }|" },
        { "p { color: red ", "p { color: 77; }|" },
        { "@media screen { a { color: red } }", "@media  { \n  a { color: 77; }\n}|" },
        { "@media { a { } }", "" },
        { "h1, , p { } q { }", "q { }|" },
        { "p { color: red; ; }", "p { color: 77; }|" },
        { "a { } @import url(a.css);", "a { }|" },
        { "@-webkit-keyframes x { 0% { } } a { }", "a { }|" },
        { ":not(p.x) { } q { }", "q { }|" },
    };
    for (const Case& c : cases) {
        CountedPtr<CSSStyleSheet> fresh = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
        CSSParser parser(true);
        parser.parseSheet(fresh.get(), String(c.sheet));
        EXPECT_EQ(rulesOf(fresh.get()), c.rules) << c.sheet;
    }
}

TEST_F(CSSGrammarTest, SelectorsOfNodeQueries)
{
    struct Case {
        const char* text;
        const char* printed;
    } cases[] = {
        { "div > p", "div > p" },
        { "div >", "(null)" },
        { "a, b c", "a, b c" },
    };
    for (const Case& c : cases) {
        CSSSelectorList list;
        CSSParser parser(true);
        parser.parseSelector(String(c.text), document.get(), list);
        EXPECT_EQ(text(list.selectorsText()), c.printed) << c.text;
    }
}

// Deep nesting reaches the stack limit; the rules before it stay.
TEST_F(CSSGrammarTest, DeepNestingStopsTheParse)
{
    for (const char* piece : { "{", "a(", ":not(", "[" }) {
        std::string sheetText = "p { }\n";
        for (int i = 0; i < 20000; ++i)
            sheetText += piece;
        CountedPtr<CSSStyleSheet> fresh = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
        CSSParser parser(true);
        parser.parseSheet(fresh.get(), String(sheetText.c_str()));
        EXPECT_EQ(rulesOf(fresh.get()), "p { }|") << piece;
    }
}

}  // namespace

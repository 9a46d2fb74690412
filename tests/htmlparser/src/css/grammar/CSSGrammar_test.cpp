/*
 * Runs tables of short style texts through the CSS parser and compares what it built, printed back
 * as text, with the expected text. Most tests go through parseSheet or parseSelector; two set the
 * parser's fields themselves and call cssyyparse, because they check its return value. Each table
 * row gets its own sheet or selector list, so no row sees the rules of another. The last tests
 * feed thousands of unclosed openings and check that the rules read before them survive.
 */
#include <gtest/gtest.h>

#include "css/CSSParser.h"
#include "css/CSSRuleList.h"
#include "css/CSSSelectorList.h"
#include "css/CSSStyleRule.h"
#include "css/CSSMutableStyleDeclaration.h"
#include "tests/htmlparser/src/css/grammar/CSSGrammarTestSupport.h"

namespace {

using csstest::repeated;
using csstest::rulesOf;
using csstest::text;

// The fixture supplies the document and the owner element that the tests build their own sheets
// on.
typedef csstest::DocumentSheetTest CSSGrammarTest;

// Keyword values print as numbers, so red shows as 77, and a media rule prints a blank where its
// query would stand. The first two rows differ by one blank: a token that touches the end of the
// input is lost, so "color: red" counts only with something after it. A bad declaration costs only
// itself, while a bad selector in a list costs the whole rule: "h1, , p { } q { }" leaves q alone.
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
        { "@media screen { } a { }", "a { }|" },
        { "@media screen { a { } @media print { b { } } ", "@media  { \n  a { }\n  @media  { \n  b { }\n}\n}|" },
        { "h1, , p { } q { }", "q { }|" },
        { "p { color: red; ; }", "p { color: 77; }|" },
        { "p { color; width: 0 }", "p { width: 0px; }|" },
        { "p { color: red blue; width: 0 }", "p { width: 0px; }|" },
        { "p { !important; width: 0 }", "p { width: 0px; }|" },
        { "p { x: y { z } ; width: 0 }", "p { width: 0px; }|" },
        { "p { width: 0 {} }", "p { }|" },
        { "p { width: 0 } } q { } r { }", "p { width: 0px; }|r { }|" },  // the stray "}" takes q with it
        { "p q:hover( { } r { }", "r { }|" },
        { "a { } @import url(a.css);", "a { }|" },
        { "@import url(a.css) print; @import 'b.css'; a { }", "@import url(\"a.css\") ;|@import url(\"b.css\") ;|a { }|" },
        { "@import url(a.css) {x} b { }", "b { }|" },
        { "@charset \"x\"; @charset \"y\"; a { } b { }", "@charset \"x\";|b { }|" },
        { "a { } @charset \"x\"; b { } c { }", "a { }|c { }|" },
        { "@namespace url(http://n/); a { }", "a { }|" },
        { "@page :first { width: 0 } @page { width: 0 }", "@page :first { width: 0px; }|@page { width: 0px; }|" },
        { "@page x { @bottom-right { width: 0 } }", "@page x { width: 0px; }|" },
        { "@page ; a { }", "a { }|" },
        { "@font-face { src: local(x) } @font-face x; a { }", "@font-face { src: local(x); }|a { }|" },
        { "@-webkit-keyframes x { 0% { } } a { }", "a { }|" },
        { "@-webkit-variables { a: b } @-webkit-define for screen { a: b } c { }", "c { }|" },
        { "@-webkit-variables { a: b {c} ; d: e {f} } g { }", "g { }|" },
        { "@unknown x { y } z { }", "z { }|" },
        { "@unknown x { y } ; z { } w { }", "w { }|" },
        { "@unknown x ; z { }", "z { }|" },
        { ":not(p.x) { } q { }", "q { }|" },
        { "<!-- a { } --> b { }", "a { }|b { }|" },
    };
    for (const Case& c : cases) {
        // A new sheet for each row, since parsed rules are added to those a sheet already holds.
        CountedPtr<CSSStyleSheet> fresh = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
        CSSParser parser(true);
        parser.parseSheet(fresh.get(), String(c.sheet));
        EXPECT_EQ(rulesOf(fresh.get()), c.rules) << c.sheet;
    }
}

// Each selector as the grammar files it: the rule's selector text, by strictness and document.
TEST_F(CSSGrammarTest, SelectorsOfRules)
{
    // Strictness decides the case of class and id names: A.Foo#Bar stays a.Foo#Bar in strict mode
    // and becomes a.foo#bar in quirks mode. Element, attribute and pseudo names are lowercased in
    // strict mode too. Functional pseudo-classes print only up to their parenthesis, so the
    // nth-child row shows that its three selectors parse, not which arguments they got.
    struct Case {
        const char* selectors;
        bool strict;
        const char* printed;
    } cases[] = {
        { "a[Href=x]", true, "a[href=\"x\"]" },
        { "A.Foo#Bar", true, "a.Foo#Bar" },
        { "A.Foo#Bar", false, "a.foo#bar" },
        { "p:HOVER::First-Line", true, "p:hover::first-line" },
        { "li:nth-child(2n+1), li:NTH-CHILD(odd), li:nth-child(-3)", true, "li:nth-child(, li:nth-child(, li:nth-child(" },
        { ":not(p)", true, ":not(" },
        { "a > b + c ~ d e", true, "a > b + c ~ d e" },
        { "*|a, |b, [ title ]", true, "*|a, |b, [title]" },
        { "[a~=b], [a|=b], [a^=b], [a$=b], [a*=\"b\"]", true, "[a~=\"b\"], [a|=\"b\"], [a^=\"b\"], [a$=\"b\"], [a*=\"b\"]" },
        { "#1a, b", true, "" },
    };
    for (const Case& c : cases) {
        CountedPtr<CSSStyleSheet> fresh = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
        CSSParser parser(c.strict);
        // The added empty block turns the selector list into a complete rule.
        parser.parseSheet(fresh.get(), String(c.selectors) + " { }");
        std::string printed;
        // When the selectors are refused there is no item 0 to read; printed then stays empty,
        // which is what the "#1a, b" row expects.
        if (fresh->length())
            printed = text(static_cast<CSSStyleRule*>(fresh->item(0))->selectorText());
        EXPECT_EQ(printed, c.printed) << c.selectors << (c.strict ? " strict" : " quirks");
    }
}

// Here "(null)" means that the list received no selector. A block after the selector refuses the
// whole text, as in "a { }". In the wrapper that the next test writes out, the brace in "a} b{"
// closes the wrapper right after a, so a is kept.
TEST_F(CSSGrammarTest, SelectorsOfNodeQueries)
{
    struct Case {
        const char* text;
        const char* printed;
    } cases[] = {
        { "div > p", "div > p" },
        { "div >", "(null)" },
        { "a, b c", "a, b c" },
        { "a { }", "(null)" },
        { "a} b{", "a" },  // the list is taken before the rest fails
        { "", "(null)" },
    };
    for (const Case& c : cases) {
        CSSSelectorList list;
        CSSParser parser(true);
        parser.parseSelector(String(c.text), document.get(), list);
        EXPECT_EQ(text(list.selectorsText()), c.printed) << c.text;
    }
}

// Without a sheet there is no namespace to look a prefix up in: the attribute takes none.
TEST_F(CSSGrammarTest, AttributePrefixWithoutASheet)
{
    CSSSelectorList list;
    CSSParser parser(true);
    // The parser must know where to put the selectors before cssyyparse runs. No sheet is set on
    // it, which is the condition under test.
    parser.m_selectorListForParseSelector = &list;
    // The parser reads the three pieces as one text, "@-webkit-selector{[x|href=a]}"; the wrapper
    // leads the grammar to a bare selector list.
    parser.setupParser("@-webkit-selector{", "[x|href=a]", "}");
    EXPECT_EQ(cssyyparse(&parser), 0);
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(text(list.selectorsText()), "[x|href=\"a\"]");
    // The prefix x still prints, but it stands for no namespace.
    EXPECT_TRUE(list.first()->attribute().namespaceURI().isNull());
}

// The document's flags follow the combinators and units that rules use.
TEST_F(CSSGrammarTest, DocumentFlags)
{
    // A child combinator sets the descendant flag as well, and both + and ~ set the sibling flag.
    struct Case {
        const char* sheet;
        bool descendant, sibling, rem;
    } cases[] = {
        { "a { }", false, false, false },
        { "a b { }", true, false, false },
        { "a > b { }", true, false, false },
        { "a + b { }", false, true, false },
        { "a ~ b { }", false, true, false },
        { "a { margin: 1rem }", false, false, true },
    };
    for (const Case& c : cases) {
        // The flags belong to the document, so each row needs its own; otherwise a flag set by one
        // row would still be set in the next. The sheet is owned by the document itself here, not
        // by a style element.
        CountedPtr<Document> fresh = domtest::TestHTMLDocument::create();
        CountedPtr<CSSStyleSheet> freshSheet = CSSStyleSheet::create(fresh.get(), String(), ParsedURL(), String());
        CSSParser parser(true);
        parser.parseSheet(freshSheet.get(), String(c.sheet));
        EXPECT_EQ(fresh->usesDescendantRules(), c.descendant) << c.sheet;
        EXPECT_EQ(fresh->usesSiblingRules(), c.sibling) << c.sheet;
        EXPECT_EQ(fresh->usesRemUnits(), c.rem) << c.sheet;
    }
}

// The grammar's own answer: accepted, given up, or out of stack; what parsed before stays.
TEST_F(CSSGrammarTest, ParseResults)
{
    // The text is a std::string because some rows are built at run time and must outlive the
    // initializer. The two rows of open braces stand on either side of the stack limit: 4000 still
    // fit and give 0, 20000 do not and give 2. Open brackets do not run out of stack even at
    // 20000; the parse gives up with 1.
    struct Case {
        std::string text;
        int result;
        const char* rules;
    } cases[] = {
        { "a { }", 0, "a { }|" },
        { "", 0, "" },
        { "a { color: red", 0, "a { }|" },
        { "a { } }", 1, "a { }|" },
        { "a { color: red } ;", 1, "a { color: 77; }|" },
        { repeated("p { }\n", "{", 20000), 2, "p { }|" },
        { repeated("p { }\n", "{", 4000), 0, "p { }|" },  // every open block ends at the end of input
        { repeated("p { }\nq { x: ", "a(", 20000), 2, "p { }|" },
        { repeated("p { }\n", ":not(", 20000), 2, "p { }|" },
        { repeated("p { }\n", "[", 20000), 1, "p { }|" },
    };
    for (const Case& c : cases) {
        CountedPtr<CSSStyleSheet> fresh = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
        CSSParser parser(true);
        // Calling cssyyparse directly means setting the target sheet by hand, before the parse
        // starts.
        parser.m_styleSheet = fresh.get();
        parser.setupParser("", String(c.text.c_str()), "");
        // Only the start of the text goes into a failure message, as some rows are tens of
        // thousands of characters long.
        EXPECT_EQ(cssyyparse(&parser), c.result) << c.text.substr(0, 40);
        EXPECT_EQ(rulesOf(fresh.get()), c.rules) << c.text.substr(0, 40);
    }
}

// Deep nesting reaches the stack limit; the rules before it stay.
TEST_F(CSSGrammarTest, DeepNestingStopsTheParse)
{
    // The same kinds of text as above, now through parseSheet, which leaves only the surviving
    // rules to check. The row of brackets belongs here too, although its parse ends with 1 and not
    // with 2.
    for (const char* piece : { "{", "a(", ":not(", "[" }) {
        std::string sheetText = repeated("p { }\n", piece, 20000);
        CountedPtr<CSSStyleSheet> fresh = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
        CSSParser parser(true);
        parser.parseSheet(fresh.get(), String(sheetText.c_str()));
        EXPECT_EQ(rulesOf(fresh.get()), "p { }|") << piece;
    }
}

}  // namespace

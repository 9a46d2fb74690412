// Texts that scripts hand to the parser: inserted rules, property values, media texts, and the
// sheet rebuild that re-parses a style element's text.
#include <gtest/gtest.h>

#include "css/CSSMediaRule.h"
#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSNames.h"
#include "css/CSSParser.h"
#include "css/CSSRuleList.h"
#include "css/CSSStyleRule.h"
#include "css/MediaList.h"
#include "dom/ExceptionCode.h"
#include "dom/Text.h"
#include "tests/htmlparser/src/css/grammar/CSSGrammarTestSupport.h"

namespace {

using csstest::rulesOf;
using csstest::text;

typedef csstest::DocumentSheetTest CSSScriptTextsTest;

// insertRule appends whatever complete rules the text holds and answers the index it was given.
TEST_F(CSSScriptTextsTest, InsertedRulesGoToTheEnd)
{
    struct Case {
        const char* inserted;
        unsigned index;
        ExceptionCode code;
        const char* rules;
    } cases[] = {
        { "p { } q { }", 0, 0, "a { }|b { }|p { }|q { }|" },
        { "p { }", 2, 0, "a { }|b { }|p { }|" },
        { "p { }", 3, INDEX_SIZE_ERR, "a { }|b { }|" },
        { "p { color: red blue }", 1, 0, "a { }|b { }|p { }|" },
        { "}", 0, 0, "a { }|b { }|" },
        { "@-webkit-rule{p { }}", 0, 0, "a { }|b { }|" },
        { "@namespace x url(y); p { }", 0, 0, "a { }|b { }|p { }|" },
    };
    for (const Case& c : cases) {
        CountedPtr<CSSStyleSheet> fresh = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
        fresh->parseString("a { } b { }", true);
        ExceptionCode ec = 99;
        EXPECT_EQ(fresh->insertRule(c.inserted, c.index, ec), c.code ? 0u : c.index) << c.inserted;
        EXPECT_EQ(ec, c.code) << c.inserted;
        EXPECT_EQ(rulesOf(fresh.get()), c.rules) << c.inserted;
    }
}

TEST_F(CSSScriptTextsTest, AddRuleAppendsAndAnswersMinusOne)
{
    ExceptionCode ec = 99;
    EXPECT_EQ(sheet->addRuleAt("p", "width: 0", 0, ec), -1);
    EXPECT_EQ(ec, 0);
    EXPECT_EQ(sheet->addRule("q", "width: 1px", ec), -1);
    EXPECT_EQ(sheet->addRuleAt("r", "width: 0", 5, ec), -1);
    EXPECT_EQ(ec, INDEX_SIZE_ERR);
    EXPECT_EQ(rulesOf(sheet.get()), "p { width: 0px; }|q { width: 1px; }|");
}

// A sheet parses inserted rules with its own strictness, which is quirks until a parse set it.
TEST_F(CSSScriptTextsTest, InsertedRulesTakeTheSheetsStrictness)
{
    ExceptionCode ec = 0;
    sheet->insertRule("#A { width: 1 }", 0, ec);
    sheet->parseString("", true);
    sheet->insertRule("#B { width: 1 }", 0, ec);
    EXPECT_EQ(rulesOf(sheet.get()), "#a { width: 1px; }|#B { }|");
}

// Only the internal rule form gives the media rule a rule; success leaves the code as it was.
TEST_F(CSSScriptTextsTest, MediaRuleInsertRule)
{
    struct Case {
        const char* inserted;
        ExceptionCode code;
        const char* mediaRules;
        const char* sheetRules;
    } cases[] = {
        { "p { }", SYNTAX_ERR, "x { }|", "@media  { \n  x { }\n}|p { }|" },
        { "@-webkit-rule{p { }}", 99, "p { }|x { }|", "@media  { \n  p { }\n  x { }\n}|" },
        { "@-webkit-rule{@import url(a.css);}", HIERARCHY_REQUEST_ERR, "x { }|", "@media  { \n  x { }\n}|" },
    };
    for (const Case& c : cases) {
        CountedPtr<CSSStyleSheet> fresh = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
        fresh->parseString("@media screen { x { } }", true);
        ASSERT_EQ(fresh->length(), 1u);
        auto media = static_cast<CSSMediaRule*>(fresh->item(0));
        ExceptionCode ec = 99;
        EXPECT_EQ(media->insertRule(c.inserted, 0, ec), 0u) << c.inserted;
        EXPECT_EQ(ec, c.code) << c.inserted;
        std::string inMedia;
        for (unsigned i = 0; media->cssRules() && i < media->cssRules()->length(); ++i)
            inMedia += text(media->cssRules()->item(i)->cssText()) + "|";
        EXPECT_EQ(inMedia, c.mediaRules) << c.inserted;
        EXPECT_EQ(rulesOf(fresh.get()), c.sheetRules) << c.inserted;
    }
}

// Values set by script: checks by strictness, and text past the value adds no rule anywhere.
TEST_F(CSSScriptTextsTest, SetPropertyValues)
{
    struct Case {
        const char* property;
        const char* value;
        bool strict;
        const char* declaration;
    } cases[] = {
        { "width", "10", false, "width: 10px; " },
        { "width", "10", true, "" },
        { "color", "red} a{color:blue", true, "color: 77; " },
        { "color", "red; width: 0", true, "" },
        { "margin", "1px 2px", true, "margin-top: 1px; margin-right: 2px; margin-bottom: 1px; margin-left: 2px; " },
        { "border", "solid foo", true, "" },
        { "cursor", "hand", false, "cursor: 251; " },
        { "cursor", "hand", true, "" },
        { "color", "", true, "" },
    };
    for (const Case& c : cases) {
        CountedPtr<CSSStyleSheet> fresh = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
        fresh->parseString("a { }", true);
        CSSMutableStyleDeclaration* declaration = static_cast<CSSStyleRule*>(fresh->item(0))->declaration();
        declaration->setStrictParsing(c.strict);
        ExceptionCode ec = 0;
        declaration->setProperty(cssPropertyID(String(c.property)), c.value, false, ec);
        EXPECT_EQ(text(declaration->cssText()), c.declaration) << c.property << ": " << c.value;
        EXPECT_EQ(fresh->length(), 1u) << c.value;
    }
}

// A variable reference in one value leaves nothing behind for the next.
TEST_F(CSSScriptTextsTest, VariableReferenceDoesNotLeakIntoTheNextValue)
{
    CountedPtr<CSSMutableStyleDeclaration> declaration = CSSMutableStyleDeclaration::create();
    ExceptionCode ec = 0;
    declaration->setProperty(CSSPropertyColor, "-webkit-var(a), x-large", false, ec);
    CountedPtr<CSSMutableStyleDeclaration> next = CSSMutableStyleDeclaration::create();
    next->setProperty(CSSPropertyFontSize, "x-large", false, ec);
    EXPECT_EQ(text(next->cssText()), "font-size: 44; ");
}

// The rebuild parses the element's text into its sheet again only when it changed; then its
// rules pile up behind inserted ones.
TEST_F(CSSScriptTextsTest, RebuildPilesUpTheElementsRulesWhenTheTextChanged)
{
    CountedPtr<csstest::TestStyleElement> style = csstest::TestStyleElement::create(document.get());
    ExceptionCode ec = 0;
    style->appendChild(document->createTextNode("a { }"), ec);
    document->appendChild(style, ec);
    document->styleSheetsChanged();
    CSSStyleSheet* registered = style->sheet();
    EXPECT_EQ(rulesOf(registered), "a { }|");
    registered->insertRule("p { }", 0, ec);
    EXPECT_EQ(rulesOf(registered), "a { }|p { }|");
    style->appendChild(document->createTextNode(" i { }"), ec);
    document->styleSheetsChanged();
    EXPECT_EQ(rulesOf(registered), "a { }|p { }|a { }|i { }|");
}

}  // namespace

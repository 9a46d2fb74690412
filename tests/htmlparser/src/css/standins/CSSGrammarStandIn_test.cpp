/*
 * Feeds selector texts to CSSParser and checks the CSSSelectorList that comes back: empty for a
 * refused text, otherwise one chain of parts per selector. A chain starts at the rightmost
 * compound and is followed leftwards with tagHistory(), while relation() tells how a part is tied
 * to the next one in the chain. The last test calls the entries for rules, values, media queries
 * and sheets and checks their fixed answers and the shared call counter.
 */
#include <gtest/gtest.h>

#include "css/CSSParser.h"
#include "css/CSSRule.h"
#include "css/CSSSelectorList.h"
#include "htmlparser/src/dom/DomTestSupport.h"

using namespace domtest;

namespace {

class CSSGrammarStandInTest : public DomTest {
protected:
    // The parser is gone when this returns, so the selectors in the list must not depend on it.
    void parse(const char* text, CSSSelectorList& list)
    {
        CSSParser parser(true);
        parser.parseSelector(text, nullptr, list);
    }
};

std::string selectorsText(const CSSSelectorList& list)
{
    return utf8(list.selectorsText());
}

// One bad part refuses the whole text: "a," and ",a" give no list with just a in it. Names can't
// begin with a digit, and escapes, namespaces, double colons and functions are refused as well.
TEST_F(CSSGrammarStandInTest, RefusedTextsGiveAnEmptyList)
{
    for (const char* text : { "", " ", "a,", ",a", "a >", "> a", "a > > b", "[x", "[x=]", "[x=\"y]", "#", ".", ":",
                              "a::b", "a\\b", "a(b)", "1a", "#1", "a..b", "a | b", "a{}" }) {
        CSSSelectorList list;
        parse(text, list);
        EXPECT_TRUE(list.isEmpty()) << text;
    }
}

// The printed form is normalized: combinators get spaces around them, attribute values get double
// quotes, and a "*" followed by other parts is left out.
TEST_F(CSSGrammarStandInTest, SelectorsOfAcceptedTexts)
{
    struct Case {
        const char* text;
        unsigned selectors;
        const char* printed;
    } cases[] = {
        { "#x", 1, "#x" },
        { " #x ", 1, "#x" },
        { "div#x", 1, "div#x" },
        { "#x, #y", 2, "#x, #y" },
        { "a b>c + d~e", 1, "a b > c + d ~ e" },
        { "*.c[id][title='v x']:hover", 1, ".c[id][title=\"v x\"]:hover" },
        { "-ident_1", 1, "-ident_1" },
        { "*", 1, "*" },
    };
    for (const Case& c : cases) {
        CSSSelectorList list;
        parse(c.text, list);
        ASSERT_EQ(list.size(), c.selectors) << c.text;
        EXPECT_EQ(selectorsText(list), c.printed) << c.text;
        // The first selector carries the end mark only when it is alone in the list.
        EXPECT_EQ(list.first()->isLastInSelectorList(), c.selectors == 1) << c.text;
    }
}

// Without a written type the id itself is the first part of the chain, with no universal selector
// before it.
TEST_F(CSSGrammarStandInTest, LoneIdSelector)
{
    CSSSelectorList list;
    parse("#main", list);
    const CSSSelector* selector = list.first();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->match(), CSSSelector::Id);
    EXPECT_EQ(selector->value(), InternedString("main"));
    EXPECT_EQ(selector->attribute(), HTMLNames::idAttr());
    EXPECT_TRUE(selector->isLastInSelectorList());
    // A written type leads its compound.
    CSSSelectorList typed;
    parse("div#main", typed);
    EXPECT_EQ(typed.first()->match(), CSSSelector::Unknown);
    EXPECT_EQ(typed.first()->tagHistory()->match(), CSSSelector::Id);
}

TEST_F(CSSGrammarStandInTest, CombinatorsLinkTheCompounds)
{
    CSSSelectorList list;
    parse("a b>c+d~e.f, g", list);
    ASSERT_EQ(list.size(), 2u);
    // From the right: e.f, then d, c, b and a, each with its relation to the compound on its left.
    const CSSSelector* selector = list.first();
    EXPECT_EQ(selector->relation(), CSSSelector::SubSelector);
    selector = selector->tagHistory();
    EXPECT_EQ(selector->match(), CSSSelector::Class);
    CSSSelector::Relation expected[] = { CSSSelector::IndirectAdjacent, CSSSelector::DirectAdjacent,
                                         CSSSelector::Child, CSSSelector::Descendant };
    // Starts at .f, whose relation "~" leads to d; four steps follow "~", "+", ">" and the space,
    // and end at a.
    for (CSSSelector::Relation relation : expected) {
        EXPECT_EQ(selector->relation(), relation);
        selector = selector->tagHistory();
        ASSERT_NE(selector, nullptr);
    }
    EXPECT_EQ(selector->tagHistory(), nullptr);
    EXPECT_EQ(utf8(selector->tag().localName()), "a");
    EXPECT_TRUE(CSSSelectorList::next(list.first())->isLastInSelectorList());
}

TEST_F(CSSGrammarStandInTest, SheetsRulesValuesAndMediaTexts)
{
    CSSParser parser(false);
    // The counter is shared by all parsers, so only the difference is compared: one each for the
    // rule, the value and the sheet, and two for the media queries.
    unsigned calls = CSSParser::entryCallCount();
    EXPECT_EQ(parser.parseRule(nullptr, "a { }"), nullptr);
    EXPECT_FALSE(parser.parseValue(nullptr, 1001, "red", false));
    EXPECT_TRUE(parser.parseMediaQuery(nullptr, ""));
    EXPECT_FALSE(parser.parseMediaQuery(nullptr, "screen"));
    parser.parseSheet(nullptr, "a { }");
    EXPECT_EQ(CSSParser::entryCallCount() - calls, 5u);
    EXPECT_EQ(parser.defaultNamespace(), starInterned);
}

}  // namespace

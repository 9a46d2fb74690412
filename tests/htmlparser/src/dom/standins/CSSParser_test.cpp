/*
 * Feeds selector texts to parseSelector and checks the flat list of records it fills. The
 * fixture's parse makes a new parser for each text, so nothing carries over between cases. The
 * tests check which texts leave the list empty, how many records the others give, and how
 * relations and end marks group the records into selectors.
 */
#include <gtest/gtest.h>

#include "htmlparser/src/dom/DomTestSupport.h"
#include "dom/standins/CSSParser.h"

using namespace domtest;

namespace {

class CSSParserTest : public DomTest {
protected:
    void parse(const char* text, CSSSelectorList& list)
    {
        CSSParser parser(true);
        parser.parseSelector(text, nullptr, list);
    }
};

TEST_F(CSSParserTest, RefusedTextsGiveAnEmptyList)
{
    for (const char* text : { "", " ", "a,", ",a", "a >", "> a", "a > > b", "[x", "[x=]", "[x=\"y]", "#", ".", ":",
                              "a::b", "a\\b", "a(b)", "1a", "#1", "a..b", "a | b", "a{}" }) {
        CSSSelectorList list;
        parse(text, list);
        EXPECT_TRUE(list.isEmpty()) << text;
    }
}

TEST_F(CSSParserTest, RecordsOfAcceptedTexts)
{
    // Each simple part is one record: "*.c[id][title='v x']:hover" gives five, for *, .c, [id],
    // [title='v x'] and :hover.
    struct Case {
        const char* text;
        unsigned records;
        bool firstIsLastInList;
    } cases[] = {
        { "#x", 1, true },
        { " #x ", 1, true },
        { "div#x", 2, false },
        { "#x, #y", 2, false },
        { "a b>c + d~e", 5, false },
        { "*.c[id][title='v x']:hover", 5, false },
        { "-ident_1", 1, true },
    };
    for (const Case& c : cases) {
        CSSSelectorList list;
        parse(c.text, list);
        // An ASSERT, because first() and at() below need the records to be there.
        ASSERT_EQ(list.size(), c.records) << c.text;
        EXPECT_EQ(list.first()->isLastInSelectorList(), c.firstIsLastInList) << c.text;
        EXPECT_TRUE(list.at(c.records - 1).isLastInSelectorList()) << c.text;
    }
}

TEST_F(CSSParserTest, LoneIdSelector)
{
    CSSSelectorList list;
    parse("#main", list);
    const CSSSelector* selector = list.first();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->match(), CSSSelector::Id);
    EXPECT_EQ(selector->value(), InternedString("main"));
    EXPECT_EQ(selector->attribute(), HTMLNames::idAttr());
}

TEST_F(CSSParserTest, CombinatorsJoinTheRecordsOfOneSelector)
{
    CSSSelectorList list;
    parse("a b>c+d~e.f, g", list);
    ASSERT_EQ(list.size(), 7u);
    // Record i holds its link to record i + 1: a to b is Descendant, e to .f is SubSelector.
    // Record 5, .f, ends its selector and also reads SubSelector.
    CSSSelector::Relation expected[] = { CSSSelector::Descendant, CSSSelector::Child, CSSSelector::DirectAdjacent,
                                         CSSSelector::IndirectAdjacent, CSSSelector::SubSelector,
                                         CSSSelector::SubSelector };
    for (unsigned i = 0; i < 6; ++i)
        EXPECT_EQ(list.at(i).relation(), expected[i]) << i;
    EXPECT_TRUE(list.at(5).isLastInTagHistory());
    EXPECT_FALSE(list.at(5).isLastInSelectorList());
    EXPECT_TRUE(list.at(6).isLastInSelectorList());
}

}  // namespace

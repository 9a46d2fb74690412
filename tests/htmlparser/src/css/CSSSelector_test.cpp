/*
 * Builds selectors by hand, without the parser, and checks their printed text, their list handling
 * and their classification as simple. Small factories make one compound each, and join links
 * compounds into a chain whose head is the rightmost one and which owns everything to its left.
 * Whole selectors then go into a list, and the list into a rule, with ownership moving at each
 * step. The last test pushes the same printing and deletion through a very long chain on a thread
 * with little stack.
 */
#include "css/CSSSelectorList.h"
#include "css/CSSStyleRule.h"
#include "html/HTMLNames.h"
#include "tests/htmlparser/src/css/CSSObjectModelSupport.h"
#include "os/stack_thread.h"

namespace {

using csstest::text;

QualifiedName name(const char* local, const char* prefix = nullptr)
{
    return QualifiedName(prefix ? InternedString(prefix) : InternedString(), InternedString(local), nullInterned);
}

// A null tag leaves the selector's default tag in place. That prints as "*" when nothing else is
// set and vanishes beside another condition, as in ".a".
std::unique_ptr<CSSSelector> simple(const char* tag, CSSSelector::Match match = CSSSelector::Unknown,
                                    const char* value = nullptr)
{
    auto selector = std::make_unique<CSSSelector>();
    if (tag)
        selector->setTag(name(tag));
    selector->setMatch(match);
    if (value)
        selector->setValue(InternedString(value));
    return selector;
}

// `right` gets `left` as its tag history with the given relation.
std::unique_ptr<CSSSelector> join(std::unique_ptr<CSSSelector> left, CSSSelector::Relation relation,
                                  std::unique_ptr<CSSSelector> right)
{
    // The relation is stored on the right-hand selector and describes its link to the tag history.
    // With SubSelector both belong to one compound and the head prints first: joining ".b" to
    // "p#1a" gives "p#\31 a.b".
    right->setRelation(relation);
    right->setTagHistory(std::move(left));
    return right;
}

std::unique_ptr<CSSSelector> attributeSelector(CSSSelector::Match match, const char* prefix = nullptr)
{
    // The value contains a double quote, so each row that prints a value also checks escaping; the
    // Set row prints the name alone.
    auto selector = simple(nullptr, match, "v\"");
    selector->setAttribute(name("lang", prefix));
    return selector;
}

class CSSSelectorTest : public csstest::ObjectModelTest {};

TEST_F(CSSSelectorTest, SelectorTexts)
{
    auto ns = simple(nullptr);
    ns->setTag(name("p", "ns"));
    auto pseudo = simple(nullptr, CSSSelector::PseudoClass, "nth-child(");
    pseudo->setArgument(InternedString("2n"));
    // A plain array can be filled with move-only unique_ptr rows; a std::vector built from an
    // initializer list would have to copy them.
    struct Row {
        std::unique_ptr<CSSSelector> selector;
        const char* text;
    } rows[] = {
        { simple(nullptr), "*" },
        { simple(nullptr, CSSSelector::Class, "a"), ".a" },
        { std::move(ns), "ns|p" },
        { join(simple("div"), CSSSelector::Child, simple("p", CSSSelector::Class, "a")), "div > p.a" },
        { join(simple("a"), CSSSelector::DirectAdjacent, simple("b")), "a + b" },
        { join(simple("a"), CSSSelector::IndirectAdjacent, simple("b")), "a ~ b" },
        { join(simple("a"), CSSSelector::Descendant, simple("b")), "a b" },
        { join(simple(nullptr, CSSSelector::Class, "b"), CSSSelector::SubSelector, simple("p", CSSSelector::Id, "1a")),
          "p#\\31 a.b" },
        { std::move(pseudo), ":nth-child(" },
        { simple(nullptr, CSSSelector::PseudoElement, "first-line"), "::first-line" },
        { simple(nullptr, CSSSelector::PagePseudoClass, "left"), ":left" },
        { attributeSelector(CSSSelector::Set), "[lang]" },
        { attributeSelector(CSSSelector::Exact), "[lang=\"v\\\"\"]" },
        { attributeSelector(CSSSelector::List), "[lang~=\"v\\\"\"]" },
        { attributeSelector(CSSSelector::Hyphen), "[lang|=\"v\\\"\"]" },
        { attributeSelector(CSSSelector::Contain), "[lang*=\"v\\\"\"]" },
        { attributeSelector(CSSSelector::Begin), "[lang^=\"v\\\"\"]" },
        { attributeSelector(CSSSelector::End), "[lang$=\"v\\\"\"]" },
        { attributeSelector(CSSSelector::Exact, "x"), "[x|lang=\"v\\\"\"]" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(text(row.selector->selectorText()), row.text);
}

TEST_F(CSSSelectorTest, RuleListOfThree)
{
    std::vector<std::unique_ptr<CSSSelector>> selectors;
    selectors.push_back(simple("a"));
    selectors.push_back(join(simple("b"), CSSSelector::Child, simple("c")));
    selectors.push_back(simple(nullptr, CSSSelector::Id, "d"));
    auto list = std::make_unique<CSSSelectorList>();
    // The vector is passed without std::move, yet its selectors are taken over and it is left
    // empty.
    list->adoptSelectorVector(selectors);
    EXPECT_TRUE(selectors.empty());
    ASSERT_EQ(list->size(), 3u);
    // Walking the list visits whole selectors, so "b > c" counts once although it has two
    // compounds. The end marker must sit on one entry only.
    int flagged = 0;
    int count = 0;
    for (const CSSSelector* selector = list->first(); selector; selector = CSSSelectorList::next(selector)) {
        ++count;
        flagged += selector->isLastInSelectorList();
    }
    EXPECT_EQ(count, 3);
    EXPECT_EQ(flagged, 1);
    CountedPtr<CSSStyleRule> rule = CSSStyleRule::create(nullptr, 0);
    rule->adoptSelectorList(std::move(list));
    EXPECT_EQ(text(rule->selectorText()), "a, b > c, #d");
    // Deleting the selectors empties the list but leaves the list object in the rule, so first()
    // can still be called and returns null.
    rule->selectorList()->deleteSelectors();
    EXPECT_EQ(rule->selectorList()->first(), nullptr);
}

TEST_F(CSSSelectorTest, AttributeNamesAndSimplicity)
{
    // Id and class selectors report the matching HTML attribute without setAttribute having been
    // called; a bare tag selector reports the any-name.
    EXPECT_EQ(simple(nullptr, CSSSelector::Id, "x")->attribute(), HTMLNames::idAttr());
    EXPECT_EQ(simple(nullptr, CSSSelector::Class, "x")->attribute(), HTMLNames::classAttr());
    EXPECT_EQ(simple("p")->attribute(), anyQualifiedName());
    EXPECT_EQ(attributeSelector(CSSSelector::Exact)->attribute(), name("lang"));

    auto negated = simple(nullptr, CSSSelector::PseudoClass, "not(");
    negated->setSimpleSelector(simple("p"));
    // The second call replaces the first argument, so "q" is what remains.
    negated->setSimpleSelector(simple("q"));
    EXPECT_EQ(negated->simpleSelector()->tag(), name("q"));
    // A tag together with a class or an attribute is two conditions, so neither of these two
    // counts as simple.
    auto typed = simple("p", CSSSelector::Class, "a");
    auto rareTyped = simple("p", CSSSelector::Unknown);
    rareTyped->setAttribute(name("lang"));
    // Rows hold released raw pointers, so the loop below must delete each one. It uses EXPECT
    // rather than ASSERT, so a failed row does not skip the remaining deletions.
    struct Row {
        CSSSelector* selector;
        bool simple;
    } rows[] = {
        { simple(nullptr).release(), true },
        { simple("p").release(), true },
        { simple(nullptr, CSSSelector::Class, "a").release(), true },
        { attributeSelector(CSSSelector::Set).release(), true },
        { typed.release(), false },
        { rareTyped.release(), false },
        { simple(nullptr, CSSSelector::PseudoElement, "before").release(), false },
        { negated.release(), false },
        { join(simple("a"), CSSSelector::Child, simple(nullptr)).release(), false },
    };
    for (Row& row : rows) {
        EXPECT_EQ(row.selector->isSimple(), row.simple) << text(row.selector->selectorText());
        delete row.selector;
    }
}

// A chain of a million compounds is printed and deleted on a small stack.
TEST_F(CSSSelectorTest, LongChainOnASmallStack)
{
    constexpr unsigned length = 1000000;
    bool printed = false;
    OS::StackThread thread;
    // 512 KiB shared among a million links is about half a byte each, so any recursion along the
    // chain would overflow the stack.
    ASSERT_TRUE(thread.start(512 * 1024, [&printed] {
        std::unique_ptr<CSSSelector> chain = simple("a");
        for (unsigned i = 1; i < length; ++i)
            chain = join(std::move(chain), i % 2 ? CSSSelector::Descendant : CSSSelector::SubSelector,
                         simple(nullptr, CSSSelector::Class, "b"));
        String selectorText = chain->selectorText();
        // Odd steps add " .b" (3 units) and even steps ".b" (2). The 999,999 steps are 499,999
        // pairs plus one odd step: 1 + 1,499,997 + 999,998 + 3 = 2,499,999.
        printed = selectorText.length() == 1 + (length - 1) / 2 * 3 + (length - 1) / 2 * 2 + (length - 1) % 2 * 3
            && selectorText.startsWith("a .b.b .b.b");
        // Resetting here makes the chain's deletion run on the small stack too.
        chain.reset();
    }));
    ASSERT_TRUE(thread.joinOrDetach(600000));
    EXPECT_TRUE(printed);
}

}  // namespace

// The tree builder's limits, each at the limit and one past it: open block-level elements, directly
// nested formatting elements of one tag, and the length of a text node.
#include <vector>

#include "TreeBuilderTestSupport.h"
#include "dom/Text.h"

namespace treetest {
namespace {

TEST_F(TreeBuilderTest, BlockAndFormattingNestingLimits)
{
    struct Case {
        const char* name;
        std::u16string markup;
        size_t depth;  // the level of the text at the end
        size_t elements;
    };
    const Case cases[] = {
        // Past 4096 open block-level elements the innermost is closed first: the 4097th div is
        // the 4096th's sibling.
        { "4096 divs", repeated("<div>", 4096) + u"x", 4096, 4096 },
        { "4097 divs", repeated("<div>", 4097) + u"x", 4096, 4097 },
        // With 20 b innermost a further b is dropped; other formatting tags do not count.
        { "20 b", repeated("<b>", 20) + u"x", 20, 20 },
        { "21 b", repeated("<b>", 21) + u"x", 20, 20 },
        { "b inside 20 i", repeated("<i>", 20) + u"<b>x", 21, 21 },
    };
    for (const Case& test : cases) {
        CountedPtr<HTMLDocument> document = parseDocument(test.markup, {});
        const treeformat::TreeSize size = treeformat::treeSize(document.get());
        EXPECT_EQ(size.elements, test.elements) << test.name;
        EXPECT_EQ(size.depth, test.depth) << test.name;
    }
}

TEST_F(TreeBuilderTest, TextIsSplitIntoNodesOf65536Units)
{
    const std::pair<size_t, std::vector<unsigned>> cases[] = {
        { 65536, { 65536 } },
        { 65537, { 65536, 1 } },
        { 2 * 65536 + 10, { 65536, 65536, 10 } },
    };
    for (const auto& [length, pieces] : cases) {
        CountedPtr<HTMLDocument> document = parseDocument(std::u16string(length, u'x'), {});
        std::vector<unsigned> lengths;
        for (Node* node = document->firstChild(); node; node = node->nextSibling()) {
            if (node->isTextNode())
                lengths.push_back(static_cast<Text*>(node)->length());
        }
        EXPECT_EQ(lengths, pieces) << length;
    }
}

}  // namespace
}  // namespace treetest

/*
 * Moves NodeIterator and TreeWalker over one small tree and checks which nodes they return and
 * where they stand afterwards. The iterator keeps a reference node and the side of it the pointer
 * is on, so turning around returns the same node again. The walker keeps only a current node,
 * which a failed move leaves unchanged. Both choose nodes through a bit mask of node types. Within
 * a test each move starts where the last one ended, so the order of the expectations matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DomTestSupport.h"
#include "dom/Comment.h"
#include "dom/Text.h"
#include "dom/Traversal.h"

using namespace domtest;

namespace {

// Node type t is shown by bit t - 1; elements have type 1, so this mask is 1 << 0 = 1.
const unsigned showElements = 1u << (Node::ELEMENT_NODE - 1);

// top > (text "a", first > (em), comment, second)
class TraversalTest : public HTMLDocumentTest {
protected:
    // The elements are kept as plain pointers because the tree under root owns them; the text and
    // the comment are also held by counted pointers.
    void SetUp() override
    {
        HTMLDocumentTest::SetUp();
        top = addElement(root.get(), "div");
        text = document->createTextNode("a");
        top->parserAddChild(text);
        first = addElement(top, "p");
        em = addElement(first, "em");
        comment = document->createComment("c");
        top->parserAddChild(comment);
        second = addElement(top, "p");
    }
    void TearDown() override
    {
        // The fixture's own references go before the base teardown; as members they would
        // otherwise last until the fixture object is destroyed.
        text = nullptr;
        comment = nullptr;
        HTMLDocumentTest::TearDown();
    }
    // Collects nodes until nextNode() gives null. The local ec hides the fixture's member, so an
    // error would simply look like the end.
    std::vector<Node*> forward(NodeIterator* iterator)
    {
        std::vector<Node*> nodes;
        ExceptionCode ec = 0;
        while (Node* node = iterator->nextNode(ec))
            nodes.push_back(node);
        return nodes;
    }

    Element* top = nullptr;
    CountedPtr<Text> text;
    Element* first = nullptr;
    Element* em = nullptr;
    CountedPtr<Comment> comment;
    Element* second = nullptr;
    ExceptionCode ec = 0;
};

TEST_F(TraversalTest, IteratorShowsTheNodesOfItsTypes)
{
    CountedPtr<NodeIterator> elements = NodeIterator::create(top, showElements, nullptr, false);
    EXPECT_EQ(forward(elements.get()), (std::vector<Node*> { top, first, em, second }));
    CountedPtr<NodeIterator> everything = NodeIterator::create(top, NodeFilter::SHOW_ALL, NodeFilter::create().get(), true);
    EXPECT_EQ(forward(everything.get()), (std::vector<Node*> { top, text.get(), first, em, comment.get(), second }));
    EXPECT_TRUE(everything->expandEntityReferences());
    EXPECT_EQ(everything->whatToShow(), NodeFilter::SHOW_ALL);
    EXPECT_NE(everything->filter(), nullptr);
    // Bit 32 stands for node type 1 again.
    CountedPtr<NodeIterator> wrapped = NodeIterator::create(top, 1u, nullptr, false);
    EXPECT_EQ(wrapped->acceptNode(top), NodeFilter::FILTER_ACCEPT);
    EXPECT_EQ(wrapped->acceptNode(text.get()), NodeFilter::FILTER_SKIP);
}

TEST_F(TraversalTest, IteratorTurnsAroundWithoutMoving)
{
    CountedPtr<NodeIterator> iterator = NodeIterator::create(top, showElements, nullptr, false);
    EXPECT_EQ(iterator->referenceNode(), top);
    EXPECT_TRUE(iterator->pointerBeforeReferenceNode());
    EXPECT_EQ(iterator->previousNode(ec), nullptr);
    // A new iterator stands before its root, so nothing lies behind it and the first step forward
    // returns the root itself.
    EXPECT_EQ(iterator->nextNode(ec), top);
    EXPECT_EQ(iterator->nextNode(ec), first);
    // The pointer is just after first, so stepping back crosses first and returns it again, now
    // with the pointer before it. The same happens with top at the other turn.
    EXPECT_EQ(iterator->previousNode(ec), first);
    EXPECT_TRUE(iterator->pointerBeforeReferenceNode());
    EXPECT_EQ(iterator->previousNode(ec), top);
    EXPECT_EQ(iterator->nextNode(ec), top);
    EXPECT_EQ(ec, 0);
}

TEST_F(TraversalTest, DetachedIteratorRefusesToMove)
{
    CountedPtr<NodeIterator> iterator = NodeIterator::create(top, showElements, nullptr, false);
    iterator->nextNode(ec);
    iterator->detach();
    // A second detach is allowed and changes nothing.
    iterator->detach();
    EXPECT_EQ(iterator->referenceNode(), nullptr);
    EXPECT_EQ(iterator->nextNode(ec), nullptr);
    EXPECT_EQ(ec, INVALID_STATE_ERR);
    // Cleared so that the next check cannot pass on the code left by nextNode().
    ec = 0;
    EXPECT_EQ(iterator->previousNode(ec), nullptr);
    EXPECT_EQ(ec, INVALID_STATE_ERR);
}

TEST_F(TraversalTest, IteratorKeepsARemovedReferenceNodeAlive)
{
    CountedPtr<NodeIterator> iterator = NodeIterator::create(top, showElements, nullptr, false);
    iterator->nextNode(ec);
    EXPECT_EQ(iterator->nextNode(ec), first);
    // Removal does not move the iterator. It goes on from first inside the detached subtree, finds
    // em and ends there; second is no longer reachable from first.
    top->removeChild(first, ec);
    EXPECT_EQ(iterator->referenceNode(), first);
    EXPECT_EQ(iterator->nextNode(ec), em);
    EXPECT_EQ(iterator->nextNode(ec), nullptr);
}

TEST_F(TraversalTest, WalkerMoves)
{
    CountedPtr<TreeWalker> walker = TreeWalker::create(top, showElements, nullptr, false);
    EXPECT_EQ(walker->currentNode(), top);
    EXPECT_EQ(walker->nextSibling(), nullptr);
    EXPECT_EQ(walker->previousSibling(), nullptr);
    EXPECT_EQ(walker->firstChild(), first);
    // The comment between the two paragraphs is crossed because the mask hides it.
    EXPECT_EQ(walker->nextSibling(), second);
    EXPECT_EQ(walker->previousSibling(), first);
    // Only the hidden text "a" comes before first, so the move fails and the walker stays on
    // first.
    EXPECT_EQ(walker->previousSibling(), nullptr);
    EXPECT_EQ(walker->currentNode(), first);
    EXPECT_EQ(walker->firstChild(), em);
    EXPECT_EQ(walker->firstChild(), nullptr);
    EXPECT_EQ(walker->nextNode(), second);
    EXPECT_EQ(walker->nextNode(), nullptr);
    // Going back from second passes the comment and enters first at its deepest last node, em,
    // before first itself.
    EXPECT_EQ(walker->previousNode(), em);
    EXPECT_EQ(walker->previousNode(), first);
    EXPECT_EQ(walker->previousNode(), top);
    EXPECT_EQ(walker->previousNode(), nullptr);
    // The failed previousNode() left the walker on top, so this starts from there.
    EXPECT_EQ(walker->lastChild(), second);
    EXPECT_EQ(walker->currentNode(), second);
}

TEST_F(TraversalTest, WalkerFirstChildSkipsALeadingText)
{
    CountedPtr<TreeWalker> walker = TreeWalker::create(root.get(), showElements, nullptr, false);
    ExceptionCode code = 0;
    walker->setCurrentNode(top, code);
    EXPECT_EQ(walker->firstChild(), first);
    // Entering a skipped node: text nodes only, from the root.
    CountedPtr<TreeWalker> texts = TreeWalker::create(root.get(), 1u << (Node::TEXT_NODE - 1), nullptr, false);
    // The elements on the way down are hidden but still entered, so the text is found two levels
    // below root.
    EXPECT_EQ(texts->firstChild(), text.get());
    EXPECT_EQ(texts->lastChild(), nullptr);
}

TEST_F(TraversalTest, WalkerPreviousNodeReachesAShownRoot)
{
    CountedPtr<TreeWalker> walker = TreeWalker::create(top, showElements, nullptr, false);
    walker->setCurrentNode(first, ec);
    // The only earlier sibling is the hidden text, so the move goes up to top, which may be
    // returned although it is the walker's root.
    EXPECT_EQ(walker->previousNode(), top);
    CountedPtr<TreeWalker> hidden = TreeWalker::create(top, 1u << (Node::TEXT_NODE - 1), nullptr, false);
    hidden->setCurrentNode(text.get(), ec);
    // Here the root is hidden by the mask, so there is nothing to return and the current node
    // stays on the text.
    EXPECT_EQ(hidden->previousNode(), nullptr);
    EXPECT_EQ(hidden->currentNode(), text.get());
}

TEST_F(TraversalTest, SetCurrentNode)
{
    CountedPtr<TreeWalker> walker = TreeWalker::create(top, showElements, nullptr, false);
    // Null is refused with an error and the current node is kept.
    walker->setCurrentNode(nullptr, ec);
    EXPECT_EQ(ec, NOT_SUPPORTED_ERR);
    EXPECT_EQ(walker->currentNode(), top);
    ec = 0;
    // The new current node may lie outside the walker's own root: root is the parent of top.
    walker->setCurrentNode(root.get(), ec);
    EXPECT_EQ(ec, 0);
    EXPECT_EQ(walker->currentNode(), root.get());
    // Moves start from the current node, wherever it is.
    EXPECT_EQ(walker->firstChild(), top);
}

}  // namespace

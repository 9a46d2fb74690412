/*
 * Checks what adding, inserting, replacing, removing and cloning children do to the links of the
 * tree, the document's version, the lookup by id and the notifications. Two kinds of adding are
 * told apart throughout: parserAddChild and replaceChild bring a node into the document and
 * register its id, while appendChild and insertBefore only link it. Where notifications matter,
 * the parent is a RecordingElement that writes into the test's Journal, which is reset after the
 * setup so that only the tested call is counted. The deep trees are handled by worker functions on
 * a small stack, where one stack frame per level would overflow.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DomTestSupport.h"
#include "dom/DocumentFragment.h"
#include "dom/EntityReference.h"
#include "dom/Text.h"
#include "dom/DOMOptions.h"

using namespace domtest;

namespace {

// Records the notifications a container and its children receive.
struct Journal {
    std::vector<Node*> changedBefore;  // the node before of each childrenChanged
    std::vector<int> changedDelta;     // and its child count change
    int childrenChangedCalls = 0;
    int insertedIntoDocumentCalls = 0;
    int insertedIntoTreeCalls = 0;
};

// Behaves as an ordinary div: each override notes the call and then passes it on to Element, so
// recording does not change what is being tested.
class RecordingElement : public Element {
public:
    // The constructor is private, so callers get the element only under a counted pointer.
    static CountedPtr<RecordingElement> create(Document* document, Journal& journal)
    {
        return new RecordingElement(document, journal);
    }
    void childrenChanged(bool byParser, Node* before, Node* after, int delta) override
    {
        ++m_journal.childrenChangedCalls;
        m_journal.changedBefore.push_back(before);
        m_journal.changedDelta.push_back(delta);
        Element::childrenChanged(byParser, before, after, delta);
    }
    void insertedIntoDocument() override
    {
        ++m_journal.insertedIntoDocumentCalls;
        Element::insertedIntoDocument();
    }
    void insertedIntoTree(bool deep) override
    {
        ++m_journal.insertedIntoTreeCalls;
        Element::insertedIntoTree(deep);
    }

private:
    RecordingElement(Document* document, Journal& journal)
        : Element(htmlName("div"), document)
        , m_journal(journal)
    {
    }
    // A reference, so a test can write journal = Journal() to start counting anew while the
    // element goes on writing into the same object.
    Journal& m_journal;
};

class ContainerNodeTest : public HTMLDocumentTest {
protected:
    void TearDown() override
    {
        // The switch is static and would stay set for the tests that follow. Resetting it here
        // also covers a test that stops early at a failed ASSERT.
        DOMOptions::setContentModelSwitch(0);
        HTMLDocumentTest::TearDown();
    }
    CountedPtr<Element> withId(const char* id) { return elementWithId("p", id); }
};

// Collects the children by firstChild and nextSibling, so a comparison with the result checks
// their order as well as their number.
std::vector<Node*> children(Node* parent)
{
    std::vector<Node*> result;
    for (Node* child = parent->firstChild(); child; child = child->nextSibling())
        result.push_back(child);
    return result;
}

TEST_F(ContainerNodeTest, AppendChildAddsWithoutInsertionNotifications)
{
    Journal journal;
    CountedPtr<RecordingElement> parent = RecordingElement::create(document.get(), journal);
    document->documentElement()->parserAddChild(parent);
    // The parent must be in the document; otherwise the child would be outside it for that reason
    // alone and the checks below would show nothing.
    ASSERT_TRUE(parent->inDocument());
    CountedPtr<Element> child = withId("fresh");
    int version = document->domTreeVersion();
    ExceptionCode ec = 0;
    EXPECT_TRUE(parent->appendChild(child, ec));
    EXPECT_EQ(ec, 0);
    EXPECT_EQ(child->parentNode(), parent.get());
    // The parent is told of its new child, but the child is not told that it entered the document,
    // so its id is not registered either.
    EXPECT_FALSE(child->inDocument());
    EXPECT_EQ(document->getElementById(InternedString("fresh")), nullptr);
    EXPECT_EQ(document->domTreeVersion(), version + 1);
    EXPECT_EQ(journal.childrenChangedCalls, 1);

    version = document->domTreeVersion();
    EXPECT_TRUE(parent->appendChild(child, ec));  // already the last child
    EXPECT_EQ(document->domTreeVersion(), version);
}

TEST_F(ContainerNodeTest, AppendingAThreeChildFragmentMovesEachChildSafely)
{
    Journal journal;
    CountedPtr<RecordingElement> parent = RecordingElement::create(document.get(), journal);
    ExceptionCode ec = 0;
    parent->appendChild(element(document.get(), "b"), ec);
    // The b element is the last child before the fragment arrives, and so the node that
    // childrenChanged has to report as standing before the change.
    Node* before = parent->lastChild();
    CountedPtr<DocumentFragment> fragment = document->createDocumentFragment();
    // The fragment holds the only references: each child must survive its move.
    fragment->appendChild(document->createTextNode("one"), ec);
    fragment->appendChild(element(document.get(), "i"), ec);
    fragment->appendChild(document->createTextNode("three"), ec);
    // Filling the parent has already been recorded, so the counts start again here; the version is
    // likewise read only after the fragment is filled.
    journal = Journal();
    int version = document->domTreeVersion();
    EXPECT_TRUE(parent->appendChild(fragment, ec));
    EXPECT_EQ(fragment->firstChild(), nullptr);
    // The b element and the three nodes from the fragment.
    ASSERT_EQ(children(parent.get()).size(), 4u);
    EXPECT_EQ(utf8(parent->textContent()), "onethree");
    // One change for the whole fragment, after the last child is linked.
    EXPECT_EQ(journal.childrenChangedCalls, 1);
    EXPECT_EQ(journal.changedBefore, std::vector<Node*>{before});
    EXPECT_EQ(journal.changedDelta, std::vector<int>{3});
    // three removals from the fragment and one addition
    EXPECT_EQ(document->domTreeVersion(), version + 4);
}

TEST_F(ContainerNodeTest, EmptyFragmentChangesNothing)
{
    CountedPtr<DocumentFragment> fragment = document->createDocumentFragment();
    int version = document->domTreeVersion();
    ExceptionCode ec = 0;
    EXPECT_TRUE(root->appendChild(fragment, ec));
    CountedPtr<Element> ref = element(document.get(), "p");
    root->appendChild(ref, ec);
    // Appending the reference child raised the version, so it is read again before the insertion
    // that must leave it alone.
    version = document->domTreeVersion();
    EXPECT_TRUE(root->insertBefore(fragment, ref.get(), ec));
    EXPECT_EQ(children(root.get()).size(), 1u);
    EXPECT_EQ(document->domTreeVersion(), version);
}

TEST_F(ContainerNodeTest, InsertBeforeNullReferenceIsAppendChild)
{
    CountedPtr<Element> child = element(document.get(), "p");
    int version = document->domTreeVersion();
    ExceptionCode ec = 0;
    // The version rises by one, as with appendChild; an insertion before a real child leaves it as
    // it was, as the next test shows.
    EXPECT_TRUE(root->insertBefore(child, nullptr, ec));
    EXPECT_EQ(root->lastChild(), child.get());
    EXPECT_EQ(document->domTreeVersion(), version + 1);
}

TEST_F(ContainerNodeTest, InsertBeforeLinksSilently)
{
    Journal journal;
    CountedPtr<RecordingElement> parent = RecordingElement::create(document.get(), journal);
    root->parserAddChild(parent);
    ExceptionCode ec = 0;
    CountedPtr<Element> a = element(document.get(), "a");
    parent->appendChild(a, ec);
    journal = Journal();
    CountedPtr<Element> b = withId("silent");
    int version = document->domTreeVersion();
    EXPECT_TRUE(parent->insertBefore(b, a.get(), ec));
    EXPECT_EQ(parent->firstChild(), b.get());
    EXPECT_EQ(b->nextSibling(), a.get());
    // Unlike appendChild, an insertion before a child neither tells the parent nor raises the
    // version.
    EXPECT_EQ(journal.childrenChangedCalls, 0);
    EXPECT_EQ(document->domTreeVersion(), version);
    EXPECT_FALSE(b->inDocument());

    // before itself, or before its own next sibling: nothing changes
    EXPECT_TRUE(parent->insertBefore(b, b.get(), ec));
    EXPECT_TRUE(parent->insertBefore(b, a.get(), ec));
    EXPECT_EQ(children(parent.get()), (std::vector<Node*> { b.get(), a.get() }));

    CountedPtr<Element> stranger = element(document.get(), "p");
    // The reference child has no parent, so there is no place to insert at; the call fails and
    // leaves both children where they were.
    EXPECT_FALSE(parent->insertBefore(element(document.get(), "q"), stranger.get(), ec));
    EXPECT_EQ(ec, NOT_FOUND_ERR);
    EXPECT_EQ(children(parent.get()).size(), 2u);
}

TEST_F(ContainerNodeTest, ReplaceChildNotifiesAndRegistersIds)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> old = element(document.get(), "p");
    root->parserAddChild(old);
    CountedPtr<Element> replacement = withId("replaced");
    int version = document->domTreeVersion();
    EXPECT_TRUE(root->replaceChild(replacement, old.get(), ec));
    EXPECT_EQ(old->parentNode(), nullptr);
    // replaceChild sends the notice that appendChild leaves out, so the replacement counts as in
    // the document and its id can be found.
    EXPECT_TRUE(replacement->inDocument());
    EXPECT_EQ(document->getElementById(InternedString("replaced")), replacement.get());
    EXPECT_EQ(document->domTreeVersion(), version + 2);  // the removal and the insertion

    // Replacing a child by itself succeeds. The next call fails because the old child left this
    // parent with the first replacement.
    EXPECT_TRUE(root->replaceChild(replacement, replacement.get(), ec));
    EXPECT_FALSE(root->replaceChild(element(document.get(), "p"), old.get(), ec));
    EXPECT_EQ(ec, NOT_FOUND_ERR);
}

TEST_F(ContainerNodeTest, ReplaceByOwnNextSiblingLeavesItInPlace)
{
    Journal journal;
    CountedPtr<RecordingElement> parent = RecordingElement::create(document.get(), journal);
    ExceptionCode ec = 0;
    CountedPtr<Element> a = element(document.get(), "a");
    CountedPtr<Element> b = element(document.get(), "b");
    CountedPtr<Element> c = element(document.get(), "i");
    parent->appendChild(a, ec);
    parent->appendChild(b, ec);
    parent->appendChild(c, ec);
    journal = Journal();
    // From a, b, c the result is a, c: once b is gone, c already stands in its place and is not
    // inserted again.
    EXPECT_TRUE(parent->replaceChild(c, b.get(), ec));
    EXPECT_EQ(children(parent.get()), (std::vector<Node*> { a.get(), c.get() }));
    EXPECT_EQ(journal.childrenChangedCalls, 1);  // the removal only
    EXPECT_EQ(journal.insertedIntoTreeCalls, 0);
}

TEST_F(ContainerNodeTest, MovingWithinTheDocumentDependsOnTheOperation)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> holder = element(document.get(), "div");
    root->parserAddChild(holder);
    CountedPtr<Element> moved = element(document.get(), "p");
    moved->setAttribute("id", "mover", ec);
    holder->parserAddChild(moved);
    ASSERT_EQ(document->getElementById(InternedString("mover")), moved.get());

    // The move takes the element out of its old place, which drops its id, and then only links it
    // in the new one. It ends up in the tree but no longer in the document.
    root->appendChild(moved, ec);
    EXPECT_FALSE(moved->inDocument());
    EXPECT_EQ(document->getElementById(InternedString("mover")), nullptr);

    // The placeholder is there only to be replaced, since replaceChild is the operation that
    // brings the moved element back into the document.
    CountedPtr<Element> placeholder = element(document.get(), "p");
    holder->appendChild(placeholder, ec);
    holder->replaceChild(moved, placeholder.get(), ec);
    EXPECT_TRUE(moved->inDocument());
    EXPECT_EQ(document->getElementById(InternedString("mover")), moved.get());
}

// A search for a shared id can register an element that is in the tree but not in the document;
// a removal of its detached ancestor must still drop that entry.
TEST_F(ContainerNodeTest, RemovingADetachedSubtreeDropsAnIdFoundOutsideTheDocument)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> outside = element(document.get(), "div");
    // appendChild leaves this whole branch outside the document although it hangs below the root.
    root->appendChild(outside, ec);
    CountedPtr<Element> middle = element(document.get(), "div");
    outside->appendChild(middle, ec);
    CountedPtr<Element> found = withId("twin");
    middle->appendChild(found, ec);
    CountedPtr<Element> first = withId("twin");
    root->parserAddChild(first);
    // Two elements in the document now share the id, so the lookup has to search the tree. The
    // search meets the one in the linked branch first, because that branch was added before them.
    root->parserAddChild(withId("twin"));
    ASSERT_EQ(document->getElementById(InternedString("twin")), found.get());
    ASSERT_FALSE(found->inDocument());

    // The removed element is not in the document and stands two levels above the registered one. A
    // removal that skipped subtrees outside the document would leave the id pointing into the
    // removed branch.
    root->removeChild(outside.get(), ec);
    EXPECT_EQ(document->getElementById(InternedString("twin")), first.get());
}

// The parser's add links a node of another document without adopting it; moving an ancestor
// later adopts it with the rest of the subtree.
TEST_F(ContainerNodeTest, MovingASubtreeAdoptsANodeAddedFromAnotherDocument)
{
    CountedPtr<Document> other = TestHTMLDocument::create();
    CountedPtr<Element> holder = element(document.get(), "div");
    CountedPtr<Element> middle = element(document.get(), "div");
    holder->parserAddChild(middle);
    CountedPtr<Element> stranger = element(other.get(), "i");
    middle->parserAddChild(stranger);
    // Makes sure the parser's add left the element with its own document; otherwise the move below
    // would have nothing to adopt.
    ASSERT_EQ(stranger->document(), other.get());

    ExceptionCode ec = 0;
    // The holder already belongs to this document, so a move that looked only at the top of the
    // subtree would miss the stranger two levels down.
    EXPECT_TRUE(root->appendChild(holder, ec));
    EXPECT_EQ(stranger->document(), document.get());
}

TEST_F(ContainerNodeTest, RemoveChildAndRemoveChildrenRaiseTheVersion)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> parent = element(document.get(), "div");
    root->parserAddChild(parent);
    CountedPtr<Element> kept = withId("gone");
    parent->parserAddChild(kept);
    parent->parserAddChild(document->createTextNode("t"));
    int version = document->domTreeVersion();
    EXPECT_TRUE(parent->removeChild(kept.get(), ec));
    EXPECT_EQ(document->domTreeVersion(), version + 1);
    EXPECT_FALSE(kept->inDocument());
    EXPECT_EQ(document->getElementById(InternedString("gone")), nullptr);
    // The element was just taken from its parent and was never a child of the root, so the removal
    // fails.
    EXPECT_FALSE(root->removeChild(kept.get(), ec));
    EXPECT_EQ(ec, NOT_FOUND_ERR);

    version = document->domTreeVersion();
    // One child is left, the text. Its removal raises the version by one, and the call answers
    // true because there was something to remove.
    EXPECT_TRUE(parent->removeChildren());
    EXPECT_EQ(parent->firstChild(), nullptr);
    EXPECT_EQ(document->domTreeVersion(), version + 1);
    Journal journal;
    CountedPtr<RecordingElement> empty = RecordingElement::create(document.get(), journal);
    // With no children the call answers false and sends no notification.
    EXPECT_FALSE(empty->removeChildren());
    EXPECT_EQ(journal.childrenChangedCalls, 0);
}

TEST_F(ContainerNodeTest, EntityReferenceRefusesEveryChildOperation)
{
    CountedPtr<Document> xml = Document::create(nullptr, false);
    ExceptionCode ec = 0;
    CountedPtr<EntityReference> entity = xml->createEntityReference("amp", ec);
    CountedPtr<Text> text = xml->createTextNode("t");
    EXPECT_FALSE(entity->appendChild(text, ec));
    EXPECT_EQ(ec, NO_MODIFICATION_ALLOWED_ERR);
    EXPECT_FALSE(entity->insertBefore(text, nullptr, ec));
    EXPECT_EQ(ec, NO_MODIFICATION_ALLOWED_ERR);
    // The text is not a child of the entity reference, yet the error is the one for a read-only
    // node: that check comes before the search for the child.
    EXPECT_FALSE(entity->removeChild(text.get(), ec));
    EXPECT_EQ(ec, NO_MODIFICATION_ALLOWED_ERR);
    // A node cannot become its own child, nor, as below, can a document become the child of an
    // element.
    EXPECT_FALSE(root->appendChild(root, ec));
    EXPECT_EQ(ec, HIERARCHY_REQUEST_ERR);
    EXPECT_FALSE(root->appendChild(document, ec));
    EXPECT_EQ(ec, HIERARCHY_REQUEST_ERR);
}

TEST_F(ContainerNodeTest, ParserAddNotifiesAndAnswersTheNextContainer)
{
    CountedPtr<Element> body = element(document.get(), "body");
    // The answer is the node the parser goes on adding to: an element that was added answers
    // itself, while a text leaves the parser at the container that took it.
    EXPECT_EQ(root->parserAddChild(body), body.get());
    EXPECT_TRUE(body->inDocument());
    EXPECT_EQ(body->parserAddChild(document->createTextNode("x")), body.get());

    // With the switch on, the body turns down the element named "refused" by answering null and
    // keeps the text as its last child.
    DOMOptions::setContentModelSwitch(1);
    EXPECT_EQ(body->parserAddChild(element(document.get(), "refused")), nullptr);
    EXPECT_EQ(body->lastChild()->nodeType(), Node::TEXT_NODE);
    // In a document made by Document::create the same name is accepted although the switch is
    // still on.
    CountedPtr<Document> xml = Document::create(nullptr, false);
    CountedPtr<Element> xmlRoot = TestHTMLElement::create(htmlName("r"), xml.get());
    ContainerNode* added = xmlRoot->parserAddChild(TestHTMLElement::create(htmlName("refused"), xml.get()));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added, xmlRoot->firstChild());
}

TEST_F(ContainerNodeTest, ParsedTreeIsFreedWithItsDocument)
{
    CountedPtr<Element> body = element(document.get(), "body");
    root->parserAddChild(body);
    for (int i = 0; i < 10; ++i) {
        ContainerNode* p = body->parserAddChild(element(document.get(), "p"));
        p->parserAddChild(document->createTextNode("text"));
    }
    // After these three lines nothing here refers to the tree, so a node that kept itself alive
    // through its parent, its children or its document would be left over.
    body = nullptr;
    root = nullptr;
    document = nullptr;
    // the fixture checks that no node is left
}

TEST_F(ContainerNodeTest, DeepClone)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> top = element(document.get(), "div");
    // A raw pointer is enough to walk down, because each new element is held by its parent before
    // the counted pointer of its round goes away.
    Node* node = top.get();
    for (int i = 0; i < 1000; ++i) {
        CountedPtr<Element> next = element(document.get(), "span");
        node->appendChild(next, ec);
        node = next.get();
    }
    node->appendChild(document->createTextNode("leaf"), ec);
    CountedPtr<Node> copy = top->cloneNode(true);
    EXPECT_EQ(utf8(copy->textContent()), "leaf");
    int depth = 0;
    for (Node* n = copy.get(); n->firstChild(); n = n->firstChild())
        ++depth;
    // From the copied div it is 1000 steps to the innermost span and one more to the text.
    EXPECT_EQ(depth, 1001);
    EXPECT_EQ(top->cloneNode(false)->firstChild(), nullptr);
}

void* buildAndReleaseDeepTree(void* documentPointer)
{
    Document* document = static_cast<Document*>(documentPointer);
    CountedPtr<Element> top = element(document, "div");
    ContainerNode* node = top.get();
    for (int i = 0; i < 100000; ++i)
        node = node->parserAddChild(element(document, "span"));
    // This is the only reference to the top, so the whole chain of 100000 spans is freed here; a
    // destructor that called itself for each level would run out of stack.
    top = nullptr;
    return nullptr;
}

// A deep subtree with ids leaves and re-enters the document: notifications do not recurse per level.
void* moveDeepTreeInAndOut(void* documentPointer)
{
    Document* document = static_cast<Document*>(documentPointer);
    CountedPtr<Element> top = element(document, "div");
    // The top enters the document before the chain is built, so each element added below it enters
    // too and its id is registered.
    document->documentElement()->parserAddChild(top);
    ContainerNode* node = top.get();
    ExceptionCode ec = 0;
    for (int i = 0; i < 100000; ++i) {
        CountedPtr<Element> child = element(document, "span");
        // Gives an id to one element in a thousand, with i at 999, 1999 and so on up to 99999. The
        // last of them is the innermost span, so finding that id shows that a notice went all the
        // way down.
        if (i % 1000 == 999)
            child->setAttribute("id", String::number(i), ec);
        node = node->parserAddChild(child);
    }
    document->documentElement()->removeChild(top.get(), ec);
    if (document->getElementById(InternedString("99999")))
        return documentPointer;
    // The tree comes back by replacing a placeholder, since appendChild alone would leave it
    // outside the document and its ids unregistered.
    CountedPtr<Element> placeholder = element(document, "p");
    document->documentElement()->appendChild(placeholder, ec);
    document->documentElement()->replaceChild(top, placeholder.get(), ec);
    // Null stands for success; the document's pointer only serves as a value that is not null.
    return document->getElementById(InternedString("99999")) ? nullptr : documentPointer;
}

// A million-deep chain is cloned deeply: no stack per level and no walk up the copy per child.
void* cloneDeepChain(void* documentPointer)
{
    Document* document = static_cast<Document*>(documentPointer);
    const int depth = 1000000;
    CountedPtr<Element> top = element(document, "div");
    ContainerNode* node = top.get();
    // Starts at 1 because the top is the first level, so the chain has exactly depth elements.
    for (int i = 1; i < depth; ++i)
        node = node->parserAddChild(element(document, "span"));
    CountedPtr<Node> copy = top->cloneNode(true);
    int copied = 0;
    for (Node* level = copy.get(); level; level = level->firstChild())
        ++copied;
    // The copy must be a chain of its own: another top, without a parent, and with a first child
    // that is not the original's.
    bool separate = copy.get() != top.get() && !copy->parentNode() && copy->firstChild() != top->firstChild();
    return copied == depth && separate ? nullptr : documentPointer;
}

TEST_F(ContainerNodeTest, DeepChainIsClonedOnASmallStack)
{
    void* failed = nullptr;
    runOnSmallStack(cloneDeepChain, document.get(), &failed);
    EXPECT_EQ(failed, nullptr);
}

TEST_F(ContainerNodeTest, DeepTreeIsReleasedOnASmallStack)
{
    // The worker returns null in any case. What is tested is that it returns at all.
    void* result = nullptr;
    runOnSmallStack(buildAndReleaseDeepTree, document.get(), &result);
}

TEST_F(ContainerNodeTest, DeepTreeIsNotifiedOnASmallStack)
{
    void* failed = nullptr;
    runOnSmallStack(moveDeepTreeInAndOut, document.get(), &failed);
    EXPECT_EQ(failed, nullptr);
}

}  // namespace

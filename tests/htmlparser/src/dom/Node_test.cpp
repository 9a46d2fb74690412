/*
 * These tests cover what nodes do as members of a tree: who keeps them alive, which children they
 * accept, where they lie relative to each other, and how listeners, text content and normalizing
 * behave. The fixture gives each test a new HTML document, and tests add a second document or a
 * plain one where ownership or node types call for it. Trees are built with appendChild, or with
 * parserAddChild where nodes must count as being in the document. Several tests also rely on
 * counters or a global table to see effects that the tree alone does not show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DomTestSupport.h"
#include "dom/Attr.h"
#include "dom/Comment.h"
#include "dom/DocumentFragment.h"
#include "dom/DocumentType.h"
#include "dom/EntityReference.h"
#include "dom/ListenerRegistration.h"
#include "dom/NodeRareData.h"
#include "dom/Text.h"

using namespace domtest;

namespace {

class NodeTest : public DomTest {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the document exists only while the
        // base's setup is in force.
        DomTest::SetUp();
        document = TestHTMLDocument::create();
    }
    void TearDown() override
    {
        document = nullptr;
        DomTest::TearDown();
    }
    CountedPtr<Document> document;
};

TEST_F(NodeTest, ReleasedWithoutParentDiesWithParentSurvives)
{
    CountedPtr<Element> parent = element(document.get(), "div");
    // releaseRef gives up the smart pointer's hold without dropping the count, so the test now
    // owns one reference that it must drop by hand.
    Element* child = element(document.get(), "span").releaseRef();
    ExceptionCode ec = 0;
    parent->appendChild(child, ec);
    child->deref();  // the count reaches 0 while the parent keeps it
    // A parent's hold on a child is not part of the count. The child may be read here at count 0
    // only because parent is still alive.
    EXPECT_EQ(parent->firstChild(), child);
    EXPECT_EQ(child->refCount(), 0);
}

TEST_F(NodeTest, LeafChildOperationsFail)
{
    CountedPtr<Text> text = document->createTextNode("t");
    ExceptionCode ec = 0;
    EXPECT_FALSE(text->appendChild(document->createTextNode("a"), ec));
    EXPECT_EQ(ec, HIERARCHY_REQUEST_ERR);
    // The code is cleared before each call so that an error left by the one before cannot pass for
    // the expected one.
    ec = 0;
    EXPECT_FALSE(text->insertBefore(document->createTextNode("a"), nullptr, ec));
    EXPECT_EQ(ec, HIERARCHY_REQUEST_ERR);
    ec = 0;
    EXPECT_FALSE(text->replaceChild(document->createTextNode("a"), nullptr, ec));
    EXPECT_EQ(ec, HIERARCHY_REQUEST_ERR);
    ec = 0;
    // Nothing is being inserted here, so the complaint is that there is no such child and not that
    // the hierarchy forbids one.
    EXPECT_FALSE(text->removeChild(nullptr, ec));
    EXPECT_EQ(ec, NOT_FOUND_ERR);
    ec = 0;
    text->setPrefix(InternedString("p"), ec);
    EXPECT_EQ(ec, NAMESPACE_ERR);
    CountedPtr<Document> xml = Document::create(nullptr, false);
    CountedPtr<EntityReference> entity = xml->createEntityReference("amp", ec);
    // Making the entity reference used the same variable, so it is cleared before the call under
    // test.
    ec = 0;
    entity->setNodeValue("x", ec);
    EXPECT_EQ(ec, NO_MODIFICATION_ALLOWED_ERR);
}

TEST_F(NodeTest, OwnerDocumentAndContentEditable)
{
    CountedPtr<Element> div = element(document.get(), "div");
    // A document has no owner, not even itself, while the nodes it makes name it as theirs.
    EXPECT_EQ(document->ownerDocument(), nullptr);
    EXPECT_EQ(div->ownerDocument(), document.get());
    EXPECT_FALSE(div->isContentEditable());
    EXPECT_FALSE(document->isContentEditable());
}

TEST_F(NodeTest, AddChildCheckOrderOfCodes)
{
    CountedPtr<Document> other = TestHTMLDocument::create();
    CountedPtr<Element> parent = element(document.get(), "div");
    CountedPtr<Element> child = element(document.get(), "p");
    ExceptionCode ec = 0;
    parent->appendChild(child, ec);
    CountedPtr<Element> inOther = element(other.get(), "p");
    // Being in a document is what makes the check refuse this element. One that was merely created
    // by the other document is adopted, as the next test shows.
    other->parserAddChild(inOther);  // the parser's add sets the in-document flag

    // The code names the first rule that fails. For the ancestor row the container is the child
    // and the new node its parent, which would close a loop.
    struct Case {
        const char* label;
        Node* container;
        Node* newChild;
        ExceptionCode expected;
    } cases[] = {
        { "null child", parent.get(), nullptr, NOT_FOUND_ERR },
        { "in another document", parent.get(), inOther.get(), WRONG_DOCUMENT_ERR },
        { "itself", parent.get(), parent.get(), HIERARCHY_REQUEST_ERR },
        { "its ancestor", child.get(), parent.get(), HIERARCHY_REQUEST_ERR },
        { "refused type", parent.get(), document.get(), HIERARCHY_REQUEST_ERR },
    };
    for (const Case& c : cases) {
        ExceptionCode code = 0;
        // The check is called directly, with a new code for each row, so that a code can come only
        // from this check.
        c.container->checkAddChild(c.newChild, code);
        EXPECT_EQ(code, c.expected) << c.label;
    }
    // an entity reference refuses before anything else is looked at
    CountedPtr<Document> xml = Document::create(nullptr, false);
    CountedPtr<EntityReference> entity = xml->createEntityReference("amp", ec);
    ExceptionCode code = 0;
    entity->checkAddChild(parent.get(), code);
    EXPECT_EQ(code, NO_MODIFICATION_ALLOWED_ERR);
}

TEST_F(NodeTest, AddChildCheckAdoptsNodesOutsideADocument)
{
    CountedPtr<Document> other = TestHTMLDocument::create();
    CountedPtr<Element> foreign = element(other.get(), "div");
    ExceptionCode ec = 0;
    // The span is there to show that adoption reaches the whole subtree and not just the node
    // passed in.
    foreign->appendChild(element(other.get(), "span"), ec);
    CountedPtr<Element> parent = element(document.get(), "div");
    // The check does more than answer: when it accepts a node from another document that is not in
    // that document's tree, it also moves it over to the container's document.
    parent->checkAddChild(foreign.get(), ec);
    EXPECT_EQ(ec, 0);
    EXPECT_EQ(foreign->document(), document.get());
    EXPECT_EQ(foreign->firstChild()->document(), document.get());
}

TEST_F(NodeTest, FragmentWithARefusedChildAdoptsNothing)
{
    CountedPtr<Document> other = TestHTMLDocument::create();
    CountedPtr<DocumentFragment> fragment = other->createDocumentFragment();
    ExceptionCode ec = 0;
    fragment->appendChild(element(other.get(), "p"), ec);
    fragment->appendChild(element(other.get(), "p"), ec);
    // An attribute does not accept elements as children, so it refuses the paragraphs inside the
    // fragment.
    CountedPtr<Attr> attr = document->createAttribute("a", ec);
    attr->checkAddChild(fragment.get(), ec);
    EXPECT_EQ(ec, HIERARCHY_REQUEST_ERR);
    // Refusal has to come before adoption, otherwise a failed check would leave the fragment's
    // children belonging to a document they never entered.
    EXPECT_EQ(fragment->firstChild()->document(), other.get());
}

TEST_F(NodeTest, CompareDocumentPositionTable)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> root = element(document.get(), "html");
    CountedPtr<Element> first = element(document.get(), "p");
    CountedPtr<Element> second = element(document.get(), "p");
    document->parserAddChild(root);
    root->parserAddChild(first);
    root->parserAddChild(second);
    // The rows below expect both paragraphs to be in the tree. Outside it they would count as
    // disconnected, and the failures would point to the wrong place.
    ASSERT_TRUE(first->inDocument());
    CountedPtr<Element> detached = element(document.get(), "p");
    CountedPtr<Document> other = TestHTMLDocument::create();
    CountedPtr<Element> foreign = element(other.get(), "p");
    other->parserAddChild(foreign);
    // The order in which these are set matters, since the attribute rows expect a to come before
    // b.
    first->setAttribute("a", "1", ec);
    first->setAttribute("b", "2", ec);
    CountedPtr<Attr> attrA = first->getAttributeNode("a");
    CountedPtr<Attr> attrB = first->getAttributeNode("b");
    CountedPtr<Attr> ownerless = document->createAttribute("c", ec);

    // The result says where other lies as seen from self, as a sum of the DOM's position bits. A
    // child follows and is contained, 4 + 16 = 20, and a parent precedes and contains, 2 + 8 = 10.
    // Nodes without a common tree give 1 + 32 = 33. Two attributes of one element give 32 plus 4
    // or 2, because their order is up to the implementation.
    struct Case {
        const char* label;
        Node* self;
        Node* other;
        unsigned short expected;
    } cases[] = {
        { "parent to child", root.get(), first.get(), 20 },
        { "child to parent", first.get(), root.get(), 10 },
        { "earlier to later sibling", first.get(), second.get(), 4 },
        { "later to earlier sibling", second.get(), first.get(), 2 },
        { "itself", first.get(), first.get(), 0 },
        { "null", first.get(), nullptr, 1 },
        { "another document", first.get(), foreign.get(), 33 },
        { "outside the tree", first.get(), detached.get(), 33 },
        { "first attribute to second", attrA.get(), attrB.get(), 36 },
        { "second attribute to first", attrB.get(), attrA.get(), 34 },
        { "ownerless attribute", attrA.get(), ownerless.get(), 33 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.self->compareDocumentPosition(c.other), c.expected) << c.label;
}

TEST_F(NodeTest, TraversalBounds)
{
    CountedPtr<Element> root = element(document.get(), "div");
    CountedPtr<Element> a = element(document.get(), "a");
    CountedPtr<Element> b = element(document.get(), "b");
    CountedPtr<Element> c = element(document.get(), "i");
    ExceptionCode ec = 0;
    // The finished tree is root with the children a and c, and b inside a, so document order is
    // root, a, b, c.
    root->appendChild(a, ec);
    a->appendChild(b, ec);
    root->appendChild(c, ec);
    EXPECT_EQ(a->traverseNextNode(), b.get());
    EXPECT_EQ(b->traverseNextNode(), c.get());
    // The argument bounds the walk: b is the last node inside a, so the answer is null, where the
    // unbounded walk above goes on to c.
    EXPECT_EQ(b->traverseNextNode(a.get()), nullptr);
    // This step skips the node's own subtree, so it passes over b.
    EXPECT_EQ(a->traverseNextSibling(), c.get());
    // Going back from c leads to the last node inside its previous sibling and not to the sibling
    // itself. With no previous sibling, as for a, it leads to the parent.
    EXPECT_EQ(c->traversePreviousNode(), b.get());
    EXPECT_EQ(a->traversePreviousNode(), root.get());
    EXPECT_TRUE(b->isDescendantOf(root.get()));
    EXPECT_FALSE(root->isDescendantOf(nullptr));
    // A node contains itself.
    EXPECT_TRUE(root->contains(root.get()));
    EXPECT_FALSE(b->contains(root.get()));
}

TEST_F(NodeTest, ListenersAddedTwiceAndAttributeListenerReplaced)
{
    CountedPtr<Element> div = element(document.get(), "div");
    const InternedString click("click");
    EventListener* plain = new TestListener(false);
    plain->ref();
    div->addEventListener(click, plain, false);
    plain->ref();
    // The same listener for the same event is kept twice because the capture flag differs, so
    // there are two registrations.
    div->addEventListener(click, plain, true);
    EXPECT_EQ(div->eventListeners().size(), 2u);

    div->setAttributeEventListener(click, new TestListener(true));
    EventListener* second = new TestListener(true);
    // An element has one attribute listener per event, so this takes the place of the one just
    // set: two plain registrations and one from the attribute make 3, not 4.
    div->setAttributeEventListener(click, second);
    EXPECT_EQ(div->eventListeners().size(), 3u);
    EXPECT_EQ(div->getAttributeEventListener(click), second);
    EXPECT_EQ(div->eventListeners().at(0)->listener(), plain);

    // Holding the registration keeps it readable after the element has dropped it, so the test can
    // see that it was marked as removed.
    CountedPtr<ListenerRegistration> held(div->eventListeners().at(2));
    div->removeAttributeEventListener(click);
    EXPECT_TRUE(held->removed());
    // Only the attribute's listener goes. Both plain ones for the same event stay.
    EXPECT_EQ(div->eventListeners().size(), 2u);
    plain->deref();
}

TEST_F(NodeTest, AttributeListenerMadeOnFirstRead)
{
    CountedPtr<Element> button = element(document.get(), "button");
    ExceptionCode ec = 0;
    button->setAttribute("onclick", "go()", ec);
    // Setting the attribute stores just its text. The listener and the rare data come with the
    // first read, so an element that is never asked does not pay for them.
    EXPECT_FALSE(button->hasRareData());
    EventListener* first = button->getAttributeEventListener(InternedString("click"));
    ASSERT_NE(first, nullptr);
    // The second read must give back the same listener. Making another would lose the identity and
    // add a second registration.
    EXPECT_EQ(button->getAttributeEventListener(InternedString("click")), first);
    EXPECT_EQ(button->eventListeners().size(), 1u);
    EXPECT_EQ(button->getAttributeEventListener(InternedString("load")), nullptr);
}

TEST_F(NodeTest, TextContentWithAndWithoutLineBreaks)
{
    CountedPtr<Element> paragraph = element(document.get(), "p");
    ExceptionCode ec = 0;
    paragraph->appendChild(document->createTextNode("a"), ec);
    paragraph->appendChild(document->createComment("hidden"), ec);
    paragraph->appendChild(document->createTextNode("b"), ec);
    paragraph->appendChild(element(document.get(), "br"), ec);
    paragraph->appendChild(document->createTextNode("d"), ec);
    // The comment adds nothing, so a and b join up, and the br becomes a line break only when that
    // is asked for.
    EXPECT_EQ(utf8(paragraph->textContent(true)), "ab\nd");
    EXPECT_EQ(utf8(paragraph->textContent(false)), "abd");
    EXPECT_EQ(utf8(paragraph->innerText()), "ab\nd");

    CountedPtr<Element> empty = element(document.get(), "div");
    // An element without text gives an empty string and a document gives null, so callers can tell
    // no text from not applicable.
    EXPECT_FALSE(empty->textContent().isNull());
    EXPECT_TRUE(empty->textContent().isEmpty());
    EXPECT_TRUE(document->textContent().isNull());
    CountedPtr<Comment> comment = document->createComment("note");
    // A comment is left out of its parent's text but gives its own data when asked directly.
    EXPECT_EQ(utf8(comment->textContent()), "note");
}

TEST_F(NodeTest, SetTextContentByNodeType)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> div = element(document.get(), "div");
    div->appendChild(document->createTextNode("x"), ec);
    div->appendChild(element(document.get(), "span"), ec);
    // An empty string clears the children and leaves no empty text node behind.
    div->setTextContent("", ec);
    EXPECT_EQ(div->firstChild(), nullptr);
    div->setTextContent("new", ec);
    EXPECT_EQ(utf8(div->textContent()), "new");
    // First and last child being the same proves that the text went into a single node.
    EXPECT_EQ(div->firstChild(), div->lastChild());

    CountedPtr<Comment> comment = document->createComment("old");
    comment->setTextContent("replaced", ec);
    EXPECT_EQ(utf8(comment->data()), "replaced");

    CountedPtr<Element> root = element(document.get(), "html");
    document->appendChild(root, ec);
    // On a document the call does nothing, so the root element stays.
    document->setTextContent("ignored", ec);
    EXPECT_EQ(document->firstChild(), root.get());
}

TEST_F(NodeTest, NormalizeMergesAndDropsText)
{
    ExceptionCode ec = 0;
    CountedPtr<Document> xml = Document::create(nullptr, false);
    CountedPtr<Element> div = Element::create(QualifiedName(nullInterned, InternedString("div"), nullInterned), xml.get());
    div->appendChild(xml->createTextNode("a"), ec);
    div->appendChild(xml->createTextNode(""), ec);
    div->appendChild(xml->createTextNode("b"), ec);
    // The CDATA section comes after plain text so that merging has to fold it into the text node
    // before it.
    div->appendChild(xml->createCDATASection("c", ec), ec);
    CountedPtr<Element> inner = Element::create(QualifiedName(nullInterned, InternedString("i"), nullInterned), xml.get());
    div->appendChild(inner, ec);
    // This lone empty text has no neighbour to merge with and lies one level down, so it tests
    // both dropping and descending.
    inner->appendChild(xml->createTextNode(""), ec);
    div->normalize();
    ASSERT_NE(div->firstChild(), nullptr);
    EXPECT_EQ(div->firstChild()->nodeType(), Node::TEXT_NODE);
    // The four pieces a, empty, b and c end up in the first text node, and the next sibling is at
    // once the inner element.
    EXPECT_EQ(utf8(div->firstChild()->nodeValue()), "abc");
    EXPECT_EQ(div->firstChild()->nextSibling(), inner.get());
    EXPECT_EQ(inner->firstChild(), nullptr);
}

// An element that counts its children-changed notices.
class NoticeCounter : public Element {
public:
    explicit NoticeCounter(Document* document)
        : Element(QualifiedName(nullInterned, InternedString("counter"), nullInterned), document)
    {
    }
    void childrenChanged(bool byParser, Node* before, Node* after, int delta) override
    {
        ++notices;
        // A removal arrives as a negative delta, so subtracting it counts up: a delta of -3 adds
        // 3. Additions count down, which is why the test clears the counter after building.
        removed -= delta;
        // The base class still gets the notice, so the element behaves like any other while it
        // counts.
        Element::childrenChanged(byParser, before, after, delta);
    }
    int notices = 0;
    int removed = 0;
};

// normalize tells each container whose children it removes once, with the number removed, so a
// container whose state follows its text rebuilds it once: for a long run, for empty texts that
// each go alone, and in a container below another.
TEST_F(NodeTest, NormalizeTellsEachContainerOnce)
{
    // The number of children left is for the outer container only. In the last row six children
    // become three: the empty texts go, and the two inner counters and the a stay.
    const struct {
        const char* name;
        std::vector<const char*> pieces;  // "<" for an inner counter with the same pieces
        size_t childrenLeft;
    } cases[] = {
        { "run", { "a", "b", "c", "d" }, 1 },
        { "empty texts", { "", "", "", "a" }, 1 },
        { "between elements", { "", "<", "", "<", "a", "" }, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExceptionCode ec = 0;
        CountedPtr<NoticeCounter> outer = new NoticeCounter(document.get());
        std::vector<CountedPtr<NoticeCounter>> inner;
        for (const char* piece : c.pieces) {
            if (std::string(piece) != "<") {
                outer->appendChild(document->createTextNode(piece), ec);
                continue;
            }
            inner.push_back(new NoticeCounter(document.get()));
            // Each inner counter starts with three texts, of which the empty one goes and the
            // others merge.
            for (const char* text : { "x", "", "y" })
                inner.back()->appendChild(document->createTextNode(text), ec);
            outer->appendChild(inner.back(), ec);
        }
        size_t before = outer->childNodeCount();
        // Every appendChild above has already sent a notice, so the counters start again here and
        // see only what normalize does.
        outer->notices = outer->removed = 0;
        for (auto& counter : inner)
            counter->notices = 0;
        outer->normalize();
        EXPECT_EQ(outer->childNodeCount(), c.childrenLeft);
        // One notice is expected even where the removed texts lie apart, with elements between
        // them.
        EXPECT_EQ(outer->notices, 1);
        // In the last row this is 6 - 3 = 3, so the single notice has to carry the total and not
        // just the last removal.
        EXPECT_EQ(static_cast<size_t>(outer->removed), before - c.childrenLeft);
        for (auto& counter : inner) {
            // Two texts leave each inner container, the empty one and the y merged into x, and
            // they too are reported together.
            EXPECT_EQ(counter->notices, 1);
            EXPECT_EQ(counter->childNodeCount(), 1u);
            EXPECT_EQ(utf8(counter->firstChild()->nodeValue()), "xy");
        }
    }
}

TEST_F(NodeTest, RareDataIsFreedWithItsNode)
{
    {
        CountedPtr<Element> div = element(document.get(), "div");
        div->setAttributeEventListener(InternedString("click"), new TestListener(true));
        EXPECT_TRUE(div->hasRareData());
        // The table is global, so a size of 1 also shows that the document has no entry of its
        // own.
        EXPECT_EQ(processGlobalData()->nodeRareData.size(), 1u);
    }
    // An entry that stayed would belong to a node that no longer exists.
    EXPECT_EQ(processGlobalData()->nodeRareData.size(), 0u);
}

}  // namespace

/*
 * Exercises the node lists that the DOM hands out: child lists, lists by tag, class and name, and
 * the static list that holds its own nodes. The live lists keep a place, a count and the end of a
 * walk in a cache record shared by lists of one root and key. Many tests therefore read once to
 * fill the record, change the tree or an attribute, and read again; what is expected depends on
 * whether that change resets the record. Later tests move roots between documents, where a version
 * number of one document must not be mistaken for that of another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DomTestSupport.h"
#include "dom/Attr.h"
#include "dom/DynamicNodeList.h"
#include "dom/HTMLCollection.h"
#include "dom/StaticNodeList.h"
#include "dom/Text.h"
#include "platform/NativeMemoryBudget.h"

using namespace domtest;

namespace {

class NodeListTest : public HTMLDocumentTest {
protected:
    // Ten element children, each after a text node.
    Element* parentOfTen()
    {
        // The texts land on even indexes and the elements on odd ones: children[i] is child 2i +
        // 1, so children[9] is child 19 of 20 nodes.
        Element* parent = addElement(root.get(), "div");
        for (int i = 0; i < 10; ++i) {
            parent->parserAddChild(document->createTextNode("t"));
            children.push_back(addElement(parent, "p"));
        }
        return parent;
    }
    // Reads upwards from 0 and asks for the length each time, so a list is tested through its
    // cached place and its count together.
    static std::vector<Node*> itemsOf(NodeList* list)
    {
        std::vector<Node*> items;
        for (unsigned i = 0; i < list->length(); ++i)
            items.push_back(list->item(i));
        return items;
    }

    // Plain pointers to elements the tree owns; they are good only while those elements stay in
    // it.
    std::vector<Element*> children;
    ExceptionCode ec = 0;
};

TEST_F(NodeListTest, EmptyChildList)
{
    CountedPtr<Element> leaf = element(document.get(), "div");
    CountedPtr<DynamicNodeList> list = leaf->childNodes();
    // The item is asked for before any count exists, and the length twice, so that the second
    // answer can come from the kept count.
    EXPECT_EQ(list->item(0), nullptr);
    EXPECT_EQ(list->length(), 0u);
    EXPECT_EQ(list->length(), 0u);
    CountedPtr<Text> text = document->createTextNode("x");
    EXPECT_EQ(text->childNodes()->length(), 0u);
    EXPECT_EQ(text->getElementsByTagName("*")->item(0), nullptr);
}

// After item 5 a node goes in at the front without a reset: index 5 answers from the cache,
// 6 walks on from the cached item, 2 walks again from the start.
TEST_F(NodeListTest, ItemCacheServesNearIndexes)
{
    Element* parent = parentOfTen();
    CountedPtr<DynamicNodeList> tags = parent->getElementsByTagName("p");
    EXPECT_EQ(tags->item(5), children[5]);
    CountedPtr<Element> front = element(document.get(), "p");
    parent->insertBefore(front, parent->firstChild(), ec);
    EXPECT_EQ(tags->item(5), children[5]);
    EXPECT_EQ(tags->item(6), children[6]);
    // The new walk sees the inserted element: front is 0, children[0] is 1 and children[1] is 2.
    EXPECT_EQ(tags->item(2), children[1]);

    CountedPtr<DynamicNodeList> childList = parent->childNodes();
    // The text before children[2]. With front at 0 it has index 5: two text and element pairs fill
    // 1 to 4.
    Node* fifth = children[1]->nextSibling();
    EXPECT_EQ(childList->item(5), fifth);
    CountedPtr<Element> secondFront = element(document.get(), "p");
    parent->insertBefore(secondFront, parent->firstChild(), ec);
    EXPECT_EQ(childList->item(5), fifth);
    EXPECT_EQ(childList->item(6), children[2]);
    // From the start again: secondFront is 0, front is 1, and the first text, front's next
    // sibling, is 2.
    EXPECT_EQ(childList->item(2), front.get()->nextSibling());
}

TEST_F(NodeListTest, ChildListCountsEveryNodeAndWalksFromEitherEnd)
{
    Element* parent = parentOfTen();
    CountedPtr<DynamicNodeList> list = parent->childNodes();
    EXPECT_EQ(list->length(), 20u);
    // With the length known, 19 lies next to the end and 1 next to the start; 18 then asks for the
    // end side again.
    EXPECT_EQ(list->item(19), children[9]);
    EXPECT_EQ(list->item(1), children[0]);
    EXPECT_EQ(list->item(18), children[9]->previousSibling());
    EXPECT_EQ(list->item(20), nullptr);
    // An index far out of range answers null, and the read of item 0 after it must still find the
    // first child.
    EXPECT_EQ(list->item(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(list->item(0), parent->firstChild());
}

TEST_F(NodeListTest, TagNamesAreLoweredOnlyInHTMLDocuments)
{
    Element* div = addElement(root.get(), "div");
    EXPECT_EQ(itemsOf(document->getElementsByTagName("DIV").get()), (std::vector<Node*> { div }));

    CountedPtr<Document> plain = Document::create(nullptr, false);
    CountedPtr<Element> top = plain->createElement("top", ec);
    plain->parserAddChild(top);
    CountedPtr<Element> upper = plain->createElement("DIV", ec);
    CountedPtr<Element> lower = plain->createElement("div", ec);
    top->appendChild(upper, ec);
    top->appendChild(lower, ec);
    // In a plain document the searched name keeps its case, so "DIV" matches upper and not lower.
    EXPECT_EQ(itemsOf(plain->getElementsByTagName("DIV").get()), (std::vector<Node*> { upper.get() }));
}

TEST_F(NodeListTest, NamespacedTagLists)
{
    Element* html = addElement(root.get(), "div");
    CountedPtr<Element> plainDiv = Element::create(QualifiedName(nullInterned, "div", nullInterned), document.get());
    CountedPtr<Element> other = Element::create(QualifiedName(nullInterned, "x", "urn:x"), document.get());
    root->appendChild(plainDiv, ec);
    root->appendChild(other, ec);
    // An empty namespace string means no namespace, which leaves out the div made by addElement.
    EXPECT_EQ(itemsOf(root->getElementsByTagNameNS("", "div").get()), (std::vector<Node*> { plainDiv.get() }));
    // Both wildcards together take each element below the root; the root itself is not part of its
    // own lists.
    EXPECT_EQ(itemsOf(root->getElementsByTagNameNS("*", "*").get()),
              (std::vector<Node*> { html, plainDiv.get(), other.get() }));
    EXPECT_EQ(itemsOf(root->getElementsByTagNameNS("urn:x", "*").get()), (std::vector<Node*> { other.get() }));
    // A null local name gives no list at all, in contrast to the empty lists elsewhere.
    EXPECT_EQ(root->getElementsByTagNameNS("*", String()), nullptr);
}

TEST_F(NodeListTest, ClassStrings)
{
    // Each row searches a class string on one element. All searched names must be present, in
    // whatever order; blanks of several kinds separate them and a repeated name counts once. A
    // string with no name in it matches nothing. Case is ignored under Compat only, in both
    // directions.
    struct Case {
        const char* searched;
        const char* elementClass;
        int parseMode;
        bool matches;
    } cases[] = {
        { "a b", "b c a", Document::Strict, true },
        { "a b", "a", Document::Strict, false },
        { "a\tb", " b\na ", Document::Strict, true },
        { "", "a", Document::Strict, false },
        { " \t\n\f\r", "a", Document::Strict, false },
        { "A", "a", Document::Compat, true },
        { "A", "a", Document::Strict, false },
        { "A", "a", Document::AlmostStrict, false },
        { "a", "A", Document::Compat, true },
        { "a", "A", Document::Strict, false },
        { "a a", "a", Document::Strict, true },
        { "a", " ", Document::Strict, false },
    };
    for (const Case& c : cases) {
        // Set before the holder and the list are made, because a class list keeps the folding of
        // the mode it was made under.
        document->setParseMode(c.parseMode);
        Element* holder = addElement(root.get(), "span", { { "class", c.elementClass } });
        CountedPtr<DynamicNodeList> list = root->getElementsByClassName(c.searched);
        EXPECT_EQ(list->length(), c.matches ? 1u : 0u) << '"' << c.searched << "\" against \"" << c.elementClass << '"';
        // Without the removal the holders of earlier rows would still be below the root and could
        // be counted in later ones.
        root->removeChild(holder, ec);
    }
}

TEST_F(NodeListTest, ClassNamesOfScriptMadeElements)
{
    CountedPtr<Element> made = document->createElement("p", ec);
    made->setAttribute("class", "x y", ec);
    root->appendChild(made, ec);
    EXPECT_EQ(itemsOf(root->getElementsByClassName("y").get()), (std::vector<Node*> { made.get() }));
    // Changing an attribute resets no list, so the next line searches "y x", a key not used
    // before, to get a fresh walk instead of the answer kept for "y".
    made->removeAttribute("class");
    EXPECT_EQ(root->getElementsByClassName("y x")->length(), 0u);
}

TEST_F(NodeListTest, NameListsMatchAnyTag)
{
    Element* div = addElement(root.get(), "div", { { "name", "x" } });
    addElement(root.get(), "input", { { "name", "y" } });
    Element* custom = addElement(div, "custom", { { "name", "x" } });
    // Any tag will do, even an unknown one, and the nested element follows its ancestor in tree
    // order.
    EXPECT_EQ(itemsOf(root->getElementsByName("x").get()), (std::vector<Node*> { div, custom }));
}

TEST_F(NodeListTest, ListsOfOneKeyShareTheirCaches)
{
    addElement(root.get(), "p");
    CountedPtr<DynamicNodeList> first = root->getElementsByTagName("p");
    CountedPtr<DynamicNodeList> second = root->getElementsByTagName("p");
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->length(), 1u);
    // An insertion before an existing child resets nothing, so the shared count stays.
    root->insertBefore(element(document.get(), "p"), root->firstChild(), ec);
    // The tree now holds two p elements. The second list has not counted before, so its 1 can only
    // be the count that the first list left in the shared record.
    EXPECT_EQ(second->length(), 1u);
    // Another tag name is another key, so the count kept for "p" does not leak into it.
    EXPECT_EQ(root->getElementsByTagName("div")->length(), 0u);
}

TEST_F(NodeListTest, ChildChangesBelowTheRootResetButAttributeChangesDoNot)
{
    Element* div = addElement(root.get(), "div");
    Element* inner = addElement(div, "span", { { "class", "c" } });
    CountedPtr<DynamicNodeList> all = document->getElementsByTagName("*");
    CountedPtr<DynamicNodeList> classed = document->getElementsByClassName("c");
    // The list starts from the document, so the root is counted along with div and span.
    EXPECT_EQ(all->length(), 3u);
    EXPECT_EQ(classed->length(), 1u);
    div->setAttribute("class", "c", ec);
    EXPECT_EQ(classed->length(), 1u);
    // A new list for the same string finds the old record, and with it the old count of 1.
    EXPECT_EQ(document->getElementsByClassName("c")->length(), 1u);
    // The trailing blank makes a different key for the same class, so this list walks afresh and
    // sees both elements.
    EXPECT_EQ(document->getElementsByClassName("c ")->length(), 2u);
    // The child is added two levels below the root, yet it must reset the document's lists: all
    // goes from 3 to 4, and classed finally counts the div.
    inner->appendChild(element(document.get(), "b"), ec);
    EXPECT_EQ(all->length(), 4u);
    EXPECT_EQ(classed->length(), 2u);
}

TEST_F(NodeListTest, ItemWithName)
{
    Element* div = addElement(root.get(), "div", { { "id", "x" } });
    addElement(div, "p", { { "id", "y" } });
    CountedPtr<DynamicNodeList> divs = root->getElementsByTagName("div");
    EXPECT_EQ(divs->itemWithName("x"), div);
    // The id exists in the document, but on a p that a list of div elements does not hold.
    EXPECT_EQ(divs->itemWithName("y"), nullptr);
    // The searched div is the root of this list, and a root is not in its own list.
    EXPECT_EQ(div->getElementsByTagName("div")->itemWithName("x"), nullptr);
    EXPECT_EQ(root->getElementsByTagName("*")->itemWithName("y"), div->firstChild());

    // Builds a subtree outside the document, where the id must still be found through the list.
    CountedPtr<Element> detached = element(document.get(), "div");
    CountedPtr<Element> child = element(document.get(), "p");
    child->setAttribute("id", "z", ec);
    detached->appendChild(child, ec);
    EXPECT_EQ(detached->childNodes()->itemWithName("z"), child.get());
}

TEST_F(NodeListTest, StaticNodeList)
{
    CountedPtr<Element> withId = element(document.get(), "p");
    withId->setAttribute("id", "x", ec);
    // Made without a namespace. It comes first in the list and has the same id text, but the
    // search by name passes over it.
    CountedPtr<Element> idWithoutFlag = Element::create(QualifiedName(nullInterned, "p", nullInterned), document.get());
    idWithoutFlag->setAttribute("id", "x", ec);
    StaticNodeList::Nodes nodes { idWithoutFlag, withId };
    CountedPtr<NodeList> list = StaticNodeList::adopt(nodes);
    // Adopting takes the nodes out of the caller's vector and leaves it empty.
    EXPECT_TRUE(nodes.empty());
    EXPECT_EQ(list->length(), 2u);
    EXPECT_EQ(list->item(1), withId.get());
    EXPECT_EQ(list->item(2), nullptr);
    EXPECT_EQ(list->itemWithName("x"), withId.get());
}

// A query's list holds its nodes in a block that counts in the native memory budget while the list
// lives.
TEST_F(NodeListTest, StaticNodeListCountsItsNodesInTheBudget)
{
    // One element fills all the places, so what grows is the block of pointers and not the number
    // of elements.
    CountedPtr<Element> node = element(document.get(), "p");
    // Read before the vector is made, because its block is what the list takes over. With pointers
    // of 8 bytes the growth to be seen is at least 1024 * 8 = 8192 bytes.
    const uint64_t before = NativeMemoryBudget::used();
    StaticNodeList::Nodes nodes(1024, node);
    CountedPtr<NodeList> list = StaticNodeList::adopt(nodes);
    EXPECT_GE(NativeMemoryBudget::used(), before + 1024 * sizeof(CountedPtr<Node>));
    // The vector was emptied by the adoption, so the list is the last holder of the block and its
    // end gives the bytes back.
    list = nullptr;
    EXPECT_LT(NativeMemoryBudget::used(), before + 1024 * sizeof(CountedPtr<Node>));
}

// Callback for forEachMatch. The untyped argument must point to a std::vector<Node*>, since the
// cast checks nothing; the elements are added in the order of the visit.
void collect(Element* element, void* result)
{
    static_cast<std::vector<Node*>*>(result)->push_back(element);
}

TEST_F(NodeListTest, ForEachMatchVisitsWithoutTheCaches)
{
    Element* a = addElement(root.get(), "a");
    Element* b = addElement(a, "a");
    CountedPtr<DynamicNodeList> list = root->getElementsByTagName("a");
    std::vector<Node*> visited;
    list->forEachMatch(collect, &visited);
    // Tree order, with the outer a before the one nested in it, and without the root.
    EXPECT_EQ(visited, (std::vector<Node*> { a, b }));
}

// Stale caches: each fixture frees what a cache named and reads the cache again.

TEST_F(NodeListTest, ListsOfANodeAdoptedIntoAnotherDocumentStayCounted)
{
    CountedPtr<Document> other = TestHTMLDocument::create();
    CountedPtr<Element> otherRoot = element(other.get(), "div");
    otherRoot->appendChild(element(other.get(), "p"), ec);
    CountedPtr<DynamicNodeList> otherList = otherRoot->getElementsByTagName("*");
    // Reading an item fills the list's cache, so there is something that a later removal has to
    // reset.
    EXPECT_NE(otherList->item(0), nullptr);

    CountedPtr<Element> moved = element(document.get(), "div");
    moved->appendChild(element(document.get(), "p"), ec);
    CountedPtr<DynamicNodeList> movedList = moved->childNodes();
    EXPECT_NE(movedList->item(0), nullptr);
    other->adoptNode(moved, ec);
    // The count moves with the node: other had 1 for otherList and gains 1 for movedList, while
    // document drops to 0.
    EXPECT_EQ(other->nodeListCacheCount(), 2);
    EXPECT_EQ(document->nodeListCacheCount(), 0);

    moved->removeChild(moved->firstChild(), ec);
    EXPECT_EQ(movedList->item(0), nullptr);
    movedList = nullptr;
    moved = nullptr;
    // Only movedList's share is taken off, 2 - 1. Had the adoption not added it, the count would
    // now be 0 with otherList still alive.
    EXPECT_EQ(other->nodeListCacheCount(), 1);
    otherRoot->removeChild(otherRoot->firstChild(), ec);
    EXPECT_EQ(otherList->item(0), nullptr);
}

TEST_F(NodeListTest, BackwardWalkStopsBeforeTheRoot)
{
    // The parent carries the searched class as well, so a backward walk that went as far as the
    // root would wrongly match it.
    Element* parent = addElement(root.get(), "div", { { "class", "c" } });
    for (int i = 0; i < 4; ++i)
        children.push_back(addElement(parent, "p", { { "class", "c" } }));
    CountedPtr<DynamicNodeList> list = parent->getElementsByClassName("c");
    // Puts the cached place at index 3, the last child, from which the later read has to go
    // backwards.
    ASSERT_EQ(list->item(3), children[3]);
    // Class changes reset nothing: index 2 walks back from the cached item past the first child.
    for (int i = 0; i < 3; ++i)
        children[i]->setAttribute("class", "d", ec);
    // None of children[2], children[1] and children[0] has the class any more, so the walk runs
    // out of nodes and must answer null instead of the parent.
    EXPECT_EQ(list->item(2), nullptr);
}

TEST_F(NodeListTest, AttributeChildListForgetsARemovedText)
{
    Element* holder = addElement(root.get(), "div", { { "title", "old" } });
    CountedPtr<Attr> attr = holder->getAttributeNode("title");
    CountedPtr<DynamicNodeList> list = attr->childNodes();
    // Leaves the attribute's text node in the list's cache; setting the value then replaces that
    // node.
    Node* oldText = list->item(0);
    ASSERT_NE(oldText, nullptr);
    attr->setValue("new");
    Node* newText = list->item(0);
    ASSERT_NE(newText, nullptr);
    // Compared by value and not by address, because a new node may be given the memory of a freed
    // one.
    EXPECT_EQ(newText->nodeValue(), "new");
}

// A walk that ran past the end notes it for the collection version; every road that links a child
// raises the version, so a list read while its attribute was empty finds the text the value
// brings, on a free attribute as on an owned one.
TEST_F(NodeListTest, AttributeChildListFindsTheTextOfEveryRoad)
{
    // Four ways to come by an attribute that has no child yet. Each call makes a new one, since
    // every road below leaves a text in it.
    const struct {
        const char* name;
        std::function<CountedPtr<Attr>()> make;
    } attributes[] = {
        { "created", [&] { return document->createAttribute("x", ec); } },
        { "cloned", [&] { return CountedPtr<Attr>(static_cast<Attr*>(document->createAttribute("x", ec)->cloneNode(true).get())); } },
        { "removed",
          [&] {
              Element* owner = addElement(root.get(), "div", { { "x", "" } });
              CountedPtr<Attr> attr = owner->getAttributeNode("x");
              // The counted pointer taken above keeps the attribute alive once its element has let
              // it go.
              owner->removeAttributeNode(attr.get(), ec);
              return attr;
          } },
        { "owned", [&] { return addElement(root.get(), "div", { { "x", "" } })->getAttributeNode("x"); } },
    };
    const struct {
        const char* name;
        std::function<void(Attr*)> change;
    } roads[] = {
        { "value", [](Attr* attr) { attr->setValue("abc"); } },
        { "node value", [&](Attr* attr) { attr->setNodeValue("abc", ec); } },
        { "text content", [&](Attr* attr) { attr->setTextContent("abc", ec); } },
        { "appended text", [&](Attr* attr) { attr->appendChild(document->createTextNode("abc"), ec); } },
    };
    // Sixteen pairs in all, each on a fresh attribute and a fresh list.
    for (const auto& attribute : attributes) {
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(attribute.name) + " / " + road.name);
            CountedPtr<Attr> attr = attribute.make();
            ASSERT_EQ(attr->firstChild(), nullptr);
            CountedPtr<DynamicNodeList> list = attr->childNodes();
            // This read must come before the change: it runs past the end and leaves the note that
            // the change has to make invalid.
            EXPECT_EQ(list->item(0), nullptr);
            road.change(attr.get());
            ASSERT_NE(attr->firstChild(), nullptr);
            EXPECT_EQ(list->item(0), attr->firstChild());
            EXPECT_EQ(list->length(), 1u);
        }
    }
}

// The end a walk found in one document is not taken for current in another that the root moved
// to, whatever the value that document's version reaches.
TEST_F(NodeListTest, AnEndFoundInOneDocumentDoesNotHoldInAnother)
{
    CountedPtr<Document> other = TestHTMLDocument::create();
    CountedPtr<Element> moved = element(document.get(), "div");
    CountedPtr<DynamicNodeList> list = moved->childNodes();
    // Finds the end in the first document and stamps it with that document's version.
    EXPECT_EQ(list->item(0), nullptr);
    other->adoptNode(moved, ec);
    moved->appendChild(element(other.get(), "p"), ec);
    // Brings the new document's version up to the stamped one. With a stamp of 12 and a version of
    // 9 it is raised three times, and then the number alone would make the old end look current. A
    // version already past the stamp is left as it is.
    while (other->collectionVersion() < list->cacheRecord().endVersion)
        other->raiseCollectionVersion();
    EXPECT_EQ(list->item(0), moved->firstChild());
}

// A root that leaves a document, has its children changed in another one and is adopted back
// finds its first document's version as it left it: the ends and caches stamped with it before the
// trip hold no more, for an element's lists and collection as for a free attribute's list.
TEST_F(NodeListTest, AnEndFoundBeforeARoundTripDoesNotHoldAfterIt)
{
    CountedPtr<Document> other = TestHTMLDocument::create();
    CountedPtr<Element> moved = element(document.get(), "div");
    CountedPtr<DynamicNodeList> list = moved->childNodes();
    CountedPtr<DynamicNodeList> tags = moved->getElementsByTagName("p");
    CountedPtr<HTMLCollection> children = HTMLCollection::create(moved.get(), HTMLCollection::NodeChildren);
    CountedPtr<Attr> attr = document->createAttribute("x", ec);
    CountedPtr<DynamicNodeList> attrList = attr->childNodes();
    // The four reads each find an empty root, so each view has an end stamped with the first
    // document's version before the trip begins.
    EXPECT_EQ(list->item(0), nullptr);
    EXPECT_EQ(tags->item(0), nullptr);
    EXPECT_EQ(children->item(0), nullptr);
    EXPECT_EQ(attrList->item(0), nullptr);
    other->adoptNode(moved, ec);
    other->adoptNode(attr, ec);
    // Both changes happen while the roots belong to other, so the first document's version takes
    // no part in them.
    moved->appendChild(element(other.get(), "p"), ec);
    attr->setValue("abc");
    document->adoptNode(moved, ec);
    document->adoptNode(attr, ec);
    EXPECT_EQ(list->item(0), moved->firstChild());
    EXPECT_EQ(tags->item(0), moved->firstChild());
    EXPECT_EQ(children->item(0), moved->firstChild());
    EXPECT_EQ(children->length(), 1u);
    // Makes sure there is a text, or the next comparison would pass with null on both sides.
    ASSERT_NE(attr->firstChild(), nullptr);
    EXPECT_EQ(attrList->item(0), attr->firstChild());
}

// Class lists of one string share a record also when they were made under different modes, one
// folding "A" to "a" and one not; neither takes the end or the place the other's walk found as its
// own. Here the folding list finds only the "a" element and the other only the "A" ones.
TEST_F(NodeListTest, ClassListsThatFoldDifferentlyKeepTheirOwnEnds)
{
    Element* parent = addElement(root.get(), "div");
    document->setParseMode(Document::Compat);
    // Made under Compat, this list looks for "a" and goes on doing so after the mode changes.
    CountedPtr<DynamicNodeList> folded = parent->getElementsByClassName("A");
    document->setParseMode(Document::Strict);
    CountedPtr<DynamicNodeList> exact = parent->getElementsByClassName("A");
    // Added under Strict, so its class stays "A" and the folding list does not match it.
    Element* upper = addElement(parent, "p", { { "class", "A" } });
    // Nothing matches the folding list yet, so its walk goes through the whole subtree and finds
    // an end.
    EXPECT_EQ(folded->item(5), nullptr);
    // The other list has a match in the same subtree, so it must walk for itself and not accept
    // that end.
    EXPECT_EQ(exact->item(0), upper);

    Element* lower = addElement(parent, "p", { { "class", "a" } });
    Element* lastUpper = addElement(parent, "p", { { "class", "A" } });
    parent->notifyNodeListsChildrenChanged();
    EXPECT_EQ(folded->item(0), lower);
    // From the folding list's place, as the shared record says: the "A" after it is the first.
    EXPECT_EQ(exact->item(1), nullptr);
    // With the record cleared the exact list walks from the start: upper is 0, lower is passed
    // over, and lastUpper is 1.
    parent->notifyNodeListsChildrenChanged();
    EXPECT_EQ(exact->item(1), lastUpper);
}

}  // namespace

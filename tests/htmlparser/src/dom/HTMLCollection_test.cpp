/*
 * Exercises the live collections of an HTML document: reads by index, steps with advance, searches
 * by name, and what each kind of collection gathers. The fixture starts each test with a root, a
 * head and a body, so the first three places of the all collection are fixed and added elements
 * follow. Collections got from the document keep their place in a record that the document owns,
 * and several tests depend on that sharing. The last group changes, moves or releases the tree
 * after a read has filled such a record, then reads again to see that the old element is not
 * answered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DomTestSupport.h"
#include "dom/CollectionState.h"
#include "dom/HTMLFormCollection.h"
#include "dom/Text.h"

using namespace domtest;

namespace {

class HTMLCollectionTest : public HTMLDocumentTest {
protected:
    void SetUp() override
    {
        HTMLDocumentTest::SetUp();
        head = addElement(root.get(), "head");
        body = addElement(root.get(), "body");
    }
    // Asks for the length again before each item, so reads of both kinds alternate on one
    // collection and have to agree.
    static std::vector<Element*> itemsOf(HTMLCollection* collection)
    {
        std::vector<Element*> items;
        for (unsigned i = 0; i < collection->length(); ++i)
            items.push_back(collection->item(i));
        return items;
    }

    // Plain pointers: the tree owns these elements, so they hold only while root and the document
    // do.
    Element* head = nullptr;
    Element* body = nullptr;
    ExceptionCode ec = 0;
};

TEST_F(HTMLCollectionTest, AllCountsEveryElementAndSeesAnInsertion)
{
    addElement(body, "div");
    body->appendChild(document->createTextNode("text"), ec);
    CountedPtr<HTMLCollection> all = document->all();
    // Root, head, body and div make four; the text node is not counted.
    EXPECT_EQ(all->length(), 4u);
    body->appendChild(element(document.get(), "span"), ec);
    // The same collection object is asked again, so the count kept from the first answer must have
    // been dropped by the insertion.
    EXPECT_EQ(all->length(), 5u);
    EXPECT_EQ(document->all()->length(), 5u);
}

TEST_F(HTMLCollectionTest, IndexesPastTheEndAnswerNull)
{
    CountedPtr<HTMLCollection> all = document->all();
    // Asked before the length is known, so the walk itself has to run off the end; the same
    // question two lines below comes when the count of 3 is already there.
    EXPECT_EQ(all->item(3), nullptr);
    EXPECT_EQ(all->length(), 3u);
    EXPECT_EQ(all->item(3), nullptr);
    // The largest unsigned index must not wrap round to a valid place, and a valid read after it
    // must still work.
    EXPECT_EQ(all->item(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(all->item(2), body);
}

TEST_F(HTMLCollectionTest, ItemStepsOnAndRestartsBackwards)
{
    Element* div = addElement(body, "div");
    Element* p = addElement(body, "p");
    std::vector<Element*> expected { root.get(), head, body, div, p };
    struct Case {
        unsigned first;
        unsigned second;
    };
    // The pairs cover a step back, a step on, both extremes and the same index twice. The record
    // belongs to the document, so a later pair may start from the place the pair before it left.
    for (Case c : { Case { 3, 1 }, Case { 1, 3 }, Case { 4, 0 }, Case { 0, 4 }, Case { 2, 2 } }) {
        CountedPtr<HTMLCollection> all = document->all();
        EXPECT_EQ(all->item(c.first), expected[c.first]);
        EXPECT_EQ(all->item(c.second), expected[c.second]) << c.first << " then " << c.second;
    }
}

TEST_F(HTMLCollectionTest, AdvancePastTheEndAnswersNullThenStartsAgain)
{
    CountedPtr<HTMLCollection> all = document->all();
    EXPECT_EQ(all->firstItem(), root.get());
    EXPECT_EQ(all->advance(), head);
    EXPECT_EQ(all->advance(), body);
    EXPECT_EQ(all->advance(), nullptr);
    // The null above used up the end, so this step begins a new round at the root.
    EXPECT_EQ(all->advance(), root.get());
    // After the wrap the indexed place is the first element again.
    EXPECT_EQ(all->item(1), head);
    // A step goes on from the place that item(1) set, from head to body.
    EXPECT_EQ(all->advance(), body);
    EXPECT_EQ(all->item(0), root.get());
}

TEST_F(HTMLCollectionTest, DocumentCollectionsGatherTheirTypes)
{
    Element* img = addElement(body, "img");
    // An empty href is enough to make a link, while the a element without the attribute is in
    // neither links nor anchors.
    Element* linkA = addElement(body, "a", { { "href", "" } });
    addElement(body, "a");
    Element* anchor = addElement(body, "a", { { "name", "n" } });
    Element* area = addElement(body, "area", { { "href", "x" } });
    Element* form = addElement(body, "form");
    Element* script = addElement(head, "script");
    Element* applet = addElement(body, "applet");
    Element* object = addElement(body, "object");
    Element* embed = addElement(body, "embed");
    // Images are chosen by local name here, so an img of a foreign namespace is expected in the
    // list too.
    CountedPtr<Element> otherNamespaceImg = document->createElement(QualifiedName(nullInterned, "img", "urn:x"), false);
    body->appendChild(otherNamespaceImg, ec);

    struct Case {
        CountedPtr<HTMLCollection> collection;
        std::vector<Element*> expected;
    };
    Case cases[] = {
        { document->images(), { img, otherNamespaceImg.get() } },
        { document->links(), { linkA, area } },
        { document->anchors(), { anchor } },
        { document->forms(), { form } },
        { document->scripts(), { script } },
        { document->applets(), { applet, object } },
        { document->embeds(), { embed } },
    };
    for (Case& c : cases)
        EXPECT_EQ(itemsOf(c.collection.get()), c.expected) << "type " << c.collection->type();
}

TEST_F(HTMLCollectionTest, ChildrenListsOnlyElementChildren)
{
    Element* parent = addElement(body, "div");
    parent->appendChild(document->createTextNode("a"), ec);
    Element* span = addElement(parent, "span");
    parent->appendChild(document->createTextNode("b"), ec);
    Element* b = addElement(parent, "b");
    addElement(b, "i");
    // The i element is a grandchild and the texts are not elements, so two of the five nodes below
    // parent are listed.
    CountedPtr<HTMLCollection> children = HTMLCollection::create(parent, HTMLCollection::NodeChildren);
    EXPECT_EQ(itemsOf(children.get()), (std::vector<Element*> { span, b }));
}

TEST_F(HTMLCollectionTest, NamedItemPrefersIdsAndNamesOnlyCertainTags)
{
    Element* input = addElement(body, "input", { { "name", "x" } });
    // A div's name does not count in a named search, though its id would.
    addElement(body, "div", { { "name", "x" } });
    Element* idHolder = addElement(body, "p", { { "id", "x" } });
    Element* secondId = addElement(body, "span", { { "id", "x" } });
    CountedPtr<HTMLCollection> all = document->all();
    // Ids are searched before names, so the p is found although the input stands earlier in the
    // tree.
    EXPECT_EQ(all->namedItem("x"), idHolder);
    EXPECT_EQ(all->advanceNamed("x"), secondId);
    // The name pass starts after the last id match, so the earlier input is not reached.
    EXPECT_EQ(all->advanceNamed("x"), nullptr);
    EXPECT_EQ(all->namedItem(""), nullptr);

    std::vector<Element*> named;
    all->namedItems("x", named);
    // Ids come first and then names, each in tree order, which puts the input last.
    EXPECT_EQ(named, (std::vector<Element*> { idHolder, secondId, input }));
    named.clear();
    all->namedItems("", named);
    EXPECT_TRUE(named.empty());
}

TEST_F(HTMLCollectionTest, NameOnlyMatchesAreFoundByName)
{
    Element* input = addElement(body, "input", { { "name", "x" } });
    addElement(body, "div", { { "name", "y" } });
    CountedPtr<HTMLCollection> all = document->all();
    // With no id "x" in the tree, the search falls back to the names.
    EXPECT_EQ(all->namedItem("x"), input);
    EXPECT_EQ(all->namedItem("y"), nullptr);
}

TEST_F(HTMLCollectionTest, NamedSearchesLeaveIndexedReadsAlone)
{
    Element* div = addElement(body, "div", { { "id", "x" } });
    CountedPtr<HTMLCollection> all = document->all();
    EXPECT_EQ(all->item(1), head);
    // The search stops at index 3. Had it moved the indexed place, item(2) and the steps below
    // would start from the div.
    EXPECT_EQ(all->namedItem("x"), div);
    EXPECT_EQ(all->item(2), body);
    EXPECT_EQ(all->firstItem(), root.get());
    EXPECT_EQ(all->advance(), head);
}

TEST_F(HTMLCollectionTest, WindowAndDocumentNamedItems)
{
    Element* div = addElement(body, "div", { { "id", "x" } });
    Element* img = addElement(body, "img", { { "name", "x" } });
    addElement(body, "span", { { "name", "x" } });
    // The window's list takes the div by its id and the img by its name; the document's list takes
    // only the img. The span's name counts in neither.
    EXPECT_EQ(itemsOf(document->windowNamedItems("x").get()), (std::vector<Element*> { div, img }));
    EXPECT_EQ(itemsOf(document->documentNamedItems("x").get()), (std::vector<Element*> { img }));
    // A record is kept for each pair of type and name, so the same pair gives the same record and
    // another type gives its own.
    EXPECT_EQ(document->nameCollectionInfo(HTMLCollection::WindowNamedItems, "x"),
              document->nameCollectionInfo(HTMLCollection::WindowNamedItems, "x"));
    EXPECT_NE(document->nameCollectionInfo(HTMLCollection::WindowNamedItems, "x"),
              document->nameCollectionInfo(HTMLCollection::DocumentNamedItems, "x"));
    EXPECT_EQ(document->windowNamedItems(String())->length(), 0u);
}

TEST_F(HTMLCollectionTest, FormCollectionsAreAlwaysEmpty)
{
    Element* form = addElement(body, "form");
    addElement(form, "input", { { "name", "x" } });
    // Declared before the collection that is handed its address, so it is destroyed after it.
    CollectionState formState;
    CountedPtr<HTMLCollection> elements = HTMLFormCollection::create(form, &formState);
    EXPECT_EQ(elements->length(), 0u);
    EXPECT_EQ(elements->item(0), nullptr);
    EXPECT_EQ(elements->namedItem("x"), nullptr);
    EXPECT_EQ(elements->advance(), nullptr);
}

TEST_F(HTMLCollectionTest, DocumentCollectionsOfOneTypeShareTheirRecord)
{
    CountedPtr<HTMLCollection> first = document->all();
    EXPECT_EQ(first->item(2), body);
    // Looks into the document's record: the place found through one collection is there for the
    // next one of that type.
    EXPECT_EQ(document->collectionCache(HTMLCollection::DocAll)->current, body);
    CountedPtr<HTMLCollection> second = document->all();
    EXPECT_EQ(second->item(2), body);
}

// Stale caches: each fixture frees what a cache named and reads the cache again.

TEST_F(HTMLCollectionTest, RemovedElementIsNotAnsweredAfterIndexAndLength)
{
    addElement(body, "div");
    CountedPtr<HTMLCollection> all = document->all();
    EXPECT_EQ(all->length(), 4u);
    // Leaves the record with both a place, index 3, and a count, 4; the removal makes both out of
    // date.
    Element* removed = all->item(3);
    body->removeChild(removed, ec);
    EXPECT_EQ(all->item(3), nullptr);
    EXPECT_EQ(all->length(), 3u);
}

TEST_F(HTMLCollectionTest, RemovedElementIsNotAnsweredByNamedItem)
{
    Element* div = addElement(body, "div", { { "id", "x" } });
    CountedPtr<HTMLCollection> all = document->all();
    EXPECT_EQ(all->namedItem("x"), div);
    std::vector<Element*> named;
    all->namedItems("x", named);
    body->removeChild(div, ec);
    // Continues the search without a new namedItem, so the place kept from the removed div is what
    // gets tested.
    EXPECT_EQ(all->advanceNamed("x"), nullptr);
    named.clear();
    all->namedItems("x", named);
    EXPECT_TRUE(named.empty());
}

TEST_F(HTMLCollectionTest, CollectionOfABaseThatMovedDocumentsStartsAgain)
{
    CountedPtr<Element> base = element(document.get(), "div");
    base->appendChild(element(document.get(), "span"), ec);
    CountedPtr<HTMLCollection> children = HTMLCollection::create(base.get(), HTMLCollection::NodeChildren);
    EXPECT_NE(children->item(0), nullptr);
    int version = document->domTreeVersion();

    CountedPtr<Document> other = TestHTMLDocument::create();
    // Brings the other document one short of the remembered version, and the adoption and the
    // removal then make up the last step. If version is 7, other is raised to 6 and ends at 7, so
    // equal numbers cannot reveal the change and only the new document can.
    while (other->domTreeVersion() < version - 1)
        other->incDOMTreeVersion();
    ExceptionCode adoptCode = 0;
    other->adoptNode(base, adoptCode);
    base->removeChild(base->firstChild(), ec);
    ASSERT_EQ(other->domTreeVersion(), version);
    EXPECT_EQ(children->item(0), nullptr);
    EXPECT_EQ(children->length(), 0u);
}

TEST_F(HTMLCollectionTest, ReleasedDocumentForgetsTheElementsItsRecordsNamed)
{
    addElement(body, "img", { { "id", "x" } });
    // Never put in the tree, this element keeps the document object there to be asked once the
    // other references are gone.
    CountedPtr<Element> keep = element(document.get(), "div");
    {
        CountedPtr<HTMLCollection> all = document->all();
        EXPECT_NE(all->item(3), nullptr);
        EXPECT_NE(document->documentNamedItems("x")->item(0), nullptr);
    }
    Document* released = document.get();
    // The fixture's own reference to the root has to go first, or the tree would outlive the
    // release of the document.
    root = nullptr;
    head = body = nullptr;
    document = nullptr;
    // Index 3 was the img, after root, head and body; the record must not name it any more.
    EXPECT_EQ(released->all()->item(3), nullptr);
    EXPECT_EQ(released->documentNamedItems("x")->item(0), nullptr);
    EXPECT_EQ(keep->document(), released);
}

}  // namespace

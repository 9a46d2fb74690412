// Cached answers of collections and node lists against every kind of tree and attribute change:
// an answer read before a change, read again after it, equals the answer of caches emptied by
// hand. A cache that some change leaves as it was shows up here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DomTestSupport.h"
#include "dom/Attr.h"
#include "dom/DynamicNodeList.h"
#include "dom/HTMLCollection.h"
#include "dom/Text.h"
#include "html/HTMLDocument.h"

using namespace domtest;

namespace {

// body: div#x, img[name=x], form#f > input[name=x], p
class Page {
public:
    // Builds the starting tree first, then the spare nodes the changes will add, and last the
    // collections and lists whose cached answers are compared.
    explicit Page(Document* document, Element* root)
        : document(document)
    {
        body = add(root, "body", {});
        div = add(body, "div", { { "id", "x" } });
        img = add(body, "img", { { "name", "x" } });
        Element* form = add(body, "form", { { "id", "f" } });
        add(form, "input", { { "name", "x" } });
        p = add(body, "p", {});
        // What the changes add is made first: making it changes attributes too.
        spanX = make("span", "id", "x");
        imgX = make("img", "name", "x");
        bY = make("b", "id", "y");
        embedX = make("embed", "name", "x");
        anchor = make("a", "href", "h");
        idX = document->createAttribute("id", ec);
        idX->setValue("x");
        text = document->createTextNode("z");
        // The map carries name=x and no id, so handing it to the div takes away the div's id x and
        // gives it the name x in one step.
        map = adoptRef<NamedNodeMap>(NamedMappedAttrMap::create());
        map->addAttribute(adoptRef<Attribute>(MappedAttribute::create(InternedString("name"), InternedString("x"))));
        // These four objects live as long as the page, so the reads before and after a change go
        // through the same object. The links and the named collections are asked of the document
        // again at each read.
        all = document->all();
        children = HTMLCollection::create(body, HTMLCollection::NodeChildren);
        childNodes = body->childNodes();
        everything = document->getElementsByTagName("*");
    }

    // Attributes are set before the element is linked, so it enters the tree with its id and name
    // in place. The tree holds the reference afterwards: the returned raw pointer must not be used
    // once a change has removed the element.
    Element* add(Node* parent, const char* tag, std::initializer_list<std::pair<const char*, const char*>> attributes)
    {
        CountedPtr<Element> made = element(document, tag);
        for (const auto& attribute : attributes)
            made->setAttribute(attribute.first, attribute.second, ec);
        parent->parserAddChild(made);
        return made.get();
    }
    CountedPtr<Element> make(const char* tag, const char* attribute, const char* value)
    {
        CountedPtr<Element> made = element(document, tag);
        made->setAttribute(attribute, value, ec);
        return made;
    }

    Document* document;
    Element* body;
    Element* div;
    Element* img;
    Element* p;
    // The nodes kept by counted pointer stand outside the tree until a change adds them, so these
    // references are what keeps them alive.
    CountedPtr<Element> spanX;
    CountedPtr<Element> imgX;
    CountedPtr<Element> bY;
    CountedPtr<Element> embedX;
    CountedPtr<Element> anchor;
    CountedPtr<Attr> idX;
    CountedPtr<Text> text;
    CountedPtr<NamedNodeMap> map;
    CountedPtr<HTMLCollection> all;
    CountedPtr<HTMLCollection> children;
    CountedPtr<DynamicNodeList> childNodes;
    CountedPtr<DynamicNodeList> everything;
    ExceptionCode ec = 0;
};

// Writes a node as tag#id@name, so a div with id x and name y gives "div#x@y". Answers are
// compared by this text and not by address: two elements with the same tag, id and name look
// alike.
std::string describe(Node* node)
{
    // An index past the end answers null, which needs a text of its own to be comparable.
    if (!node)
        return "-";
    if (!node->isElementNode())
        return "#";
    Element* element = static_cast<Element*>(node);
    return utf8(element->localName()) + "#" + utf8(element->getAttribute("id")) + "@" + utf8(element->getAttribute("name"));
}

std::string describe(const std::vector<Element*>& elements)
{
    std::string text;
    for (Element* element : elements)
        text += describe(element) + " ";
    return text;
}

// Every element of a collection through item.
std::string items(HTMLCollection* collection)
{
    std::vector<Element*> elements;
    // The length is asked again in each round, so reads of the cached length and of the cached
    // item alternate.
    for (unsigned i = 0; i < collection->length(); ++i)
        elements.push_back(collection->item(i));
    // The count stands in front, so an empty collection still gives a text, "0: ".
    return std::to_string(collection->length()) + ": " + describe(elements);
}

// The name "x" by the call form collection("x", n) for n from 0 until nothing more.
std::string namedRun(HTMLCollection* collection, const char* name)
{
    std::vector<Element*> elements;
    // namedItem starts the run and advanceNamed goes on from where the collection stands, so no
    // other lookup on the same collection may come between them.
    for (Element* element = collection->namedItem(name); element; element = collection->advanceNamed(name))
        elements.push_back(element);
    return describe(elements);
}

// Takes all matches in one call, where namedRun takes them one at a time; both forms must survive
// a change.
std::string namedItems(HTMLCollection* collection, const char* name)
{
    std::vector<Element*> elements;
    collection->namedItems(name, elements);
    return describe(elements);
}

struct Change {
    const char* name;
    std::function<void(Page&)> apply;
};

// The function is called three times on one page, so it must not alter the tree or any attribute.
struct Answer {
    const char* name;
    std::function<std::string(Page&)> read;
};

// Each entry runs once on a fresh page for each answer. It can therefore count on the starting
// tree and use up the spare nodes, and has nothing to undo.
const Change changes[] = {
    { "append", [](Page& page) { page.body->appendChild(page.spanX, page.ec); } },
    { "insert before", [](Page& page) { page.body->insertBefore(page.imgX, page.div, page.ec); } },
    { "insert before, moving", [](Page& page) { page.body->insertBefore(page.p, page.div, page.ec); } },
    { "remove", [](Page& page) { page.body->removeChild(page.div, page.ec); } },
    { "replace", [](Page& page) { page.body->replaceChild(page.bY, page.div, page.ec); } },
    { "remove all children", [](Page& page) { page.body->removeChildren(); } },
    { "parser add", [](Page& page) { page.body->parserAddChild(page.embedX); } },
    { "link", [](Page& page) { page.body->insertBefore(page.anchor, page.p, page.ec); } },
    { "set id", [](Page& page) { page.p->setAttribute("id", "x", page.ec); } },
    { "set name", [](Page& page) { page.img->setAttribute("name", "y", page.ec); } },
    { "remove id", [](Page& page) { page.div->removeAttribute("id"); } },
    { "set id node", [](Page& page) { page.p->setAttributeNode(page.idX.get(), page.ec); } },
    { "remove id node",
      [](Page& page) { page.div->removeAttributeNode(page.div->getAttributeNode("id").get(), page.ec); } },
    { "attr value", [](Page& page) { page.div->getAttributeNode("id")->setValue("y"); } },
    { "attr text child", [](Page& page) { page.div->getAttributeNode("id")->appendChild(page.text, page.ec); } },
    { "attribute map", [](Page& page) { page.div->setAttributeMap(page.map); } },
};

// Far indexes make a walk run off the end, and an end remembered from it must not outlive an
// addition. The body starts with four children, so item(4) of its child list is null at first and
// becomes an element once a change adds a fifth.
const Answer answers[] = {
    { "all by index", [](Page& page) { return items(page.all.get()); } },
    { "all far index", [](Page& page) { return describe(page.all->item(9)) + describe(page.all->item(1000)); } },
    { "all named run", [](Page& page) { return namedRun(page.all.get(), "x"); } },
    { "all named items", [](Page& page) { return namedItems(page.all.get(), "x") + namedItems(page.all.get(), "y"); } },
    { "children", [](Page& page) { return items(page.children.get()); } },
    { "links", [](Page& page) { return items(page.document->links().get()); } },
    { "window named x", [](Page& page) { return items(page.document->windowNamedItems("x").get()); } },
    { "window named y", [](Page& page) { return items(page.document->windowNamedItems("y").get()); } },
    { "document named x", [](Page& page) { return items(page.document->documentNamedItems("x").get()); } },
    { "child list far index",
      [](Page& page) { return describe(page.childNodes->item(4)) + describe(page.childNodes->item(1000)); } },
    { "tag list far index",
      [](Page& page) { return describe(page.everything->item(9)) + describe(page.everything->item(1000)); } },
    { "tag list by id",
      [](Page& page) { return describe(page.everything->itemWithName("x")) + describe(page.everything->itemWithName("y")); } },
};

class CollectionCachesTest : public HTMLDocumentTest {
protected:
    ExceptionCode ec = 0;
};

TEST_F(CollectionCachesTest, EveryChangeReachesEveryCachedAnswer)
{
    for (const Change& change : changes) {
        // One answer is read per page, so that no other read can fill or refresh a cache that this
        // one depends on.
        for (const Answer& answer : answers) {
            SCOPED_TRACE(std::string(change.name) + " / " + answer.name);
            CountedPtr<Document> fresh = TestHTMLDocument::create();
            CountedPtr<Element> freshRoot = element(fresh.get(), "html");
            fresh->parserAddChild(freshRoot);
            {
                // The page holds only a raw pointer to the document, so this block ends the page,
                // with its nodes and collections, before the document is let go.
                Page page(fresh.get(), freshRoot.get());
                // The result is dropped: this read only fills the caches, and without it the
                // change would have nothing stale to leave behind.
                answer.read(page);
                change.apply(page);
                const std::string cached = answer.read(page);
                // Every collection cache and every end a list walk found hold for one version.
                fresh->incDOMTreeVersion();
                // The tree is the same as for the read before; only the version was raised. A
                // difference therefore means that the earlier answer came from a stale cache.
                EXPECT_EQ(cached, answer.read(page));
            }
            freshRoot = nullptr;
            fresh = nullptr;
        }
    }
}

// Named records are kept only under names that elements carry, and go with the last carrier:
// lookups of any number of other names leave nothing behind.
TEST_F(CollectionCachesTest, NamedRecordsLiveOnlyWhileANameIsCarried)
{
    Element* body = addElement(root.get(), "body");
    Element* div = addElement(body, "div", { { "id", "kept" } });
    for (int i = 0; i < 1000; ++i) {
        const std::string name = "zz" + std::to_string(i);
        // The collection is a temporary and is gone at the end of this statement, so the next line
        // sees only what the document itself has kept.
        EXPECT_EQ(document->windowNamedItems(name.c_str())->length(), 0u);
        EXPECT_EQ(document->nameCollectionInfo(HTMLCollection::WindowNamedItems, name.c_str()), nullptr);
    }
    EXPECT_EQ(document->windowNamedItems("kept")->item(0), div);
    // The collection of the line before is already released; the record stays because the div
    // still carries the name.
    EXPECT_NE(document->nameCollectionInfo(HTMLCollection::WindowNamedItems, "kept"), nullptr);

    // A collection keeps its record after the name went, and still answers for its name.
    CountedPtr<HTMLCollection> kept = document->windowNamedItems("kept");
    // Caches a length of 1, which the change of the id has to make invalid.
    EXPECT_EQ(kept->length(), 1u);
    // The div was the only carrier of the name, so the document drops its record while the
    // collection goes on using it.
    div->setAttribute("id", "other", ec);
    EXPECT_EQ(document->nameCollectionInfo(HTMLCollection::WindowNamedItems, "kept"), nullptr);
    EXPECT_EQ(kept->length(), 0u);
    div->setAttribute("name", "kept", ec);
    // A div answers to a window name by its id and not by its name attribute, so the name is
    // carried again but the collection stays empty.
    EXPECT_EQ(kept->length(), 0u);
    div->setAttribute("id", "kept", ec);
    EXPECT_EQ(kept->item(0), div);
}

// The count of carried names follows the element wherever it goes: out of the tree, into another
// document, away; an element of another document below the tree is still found.
TEST_F(CollectionCachesTest, CarriedNamesFollowTheirElements)
{
    Element* body = addElement(root.get(), "body");
    CountedPtr<Element> detached = elementWithId("p", "far");
    // The name counts from the moment the attribute is set, before the element is in any tree.
    EXPECT_TRUE(document->mayCarryName("far"));
    body->appendChild(detached, ec);
    EXPECT_EQ(document->windowNamedItems("far")->item(0), detached.get());

    CountedPtr<Document> other = TestHTMLDocument::create();
    CountedPtr<Element> otherRoot = element(other.get(), "html");
    other->parserAddChild(otherRoot);
    // appendChild adopts the element, so its name leaves the count of the first document and
    // enters that of the second.
    otherRoot->appendChild(detached, ec);
    EXPECT_FALSE(document->mayCarryName("far"));
    EXPECT_EQ(other->windowNamedItems("far")->item(0), detached.get());
    // With this reference gone the tree holds the last one, and the removal below destroys the
    // element. Were it still held, the element would go on carrying its name for the other
    // document.
    detached = nullptr;
    otherRoot->removeChild(otherRoot->firstChild(), ec);
    EXPECT_FALSE(other->mayCarryName("far"));

    // The parser may place an element of another document: the count cannot tell then.
    CountedPtr<Element> foreign = element(other.get(), "img");
    // The name is set while the element belongs to the other document, so it is counted there and
    // not in the document it is placed in next.
    foreign->setAttribute("name", "stranger", ec);
    body->parserAddChild(foreign);
    EXPECT_EQ(document->windowNamedItems("stranger")->item(0), foreign.get());
    std::vector<Element*> named;
    document->all()->namedItems("stranger", named);
    EXPECT_EQ(named, (std::vector<Element*> { foreign.get() }));
    // The element leaves this tree before the references to it and to its own document are
    // dropped.
    body->removeChild(foreign.get(), ec);
    foreign = nullptr;
    otherRoot = nullptr;
    other = nullptr;
}

// In quirks mode a list outside the document finds an id by its lower-cased form, which the
// count carries too.
TEST_F(CollectionCachesTest, QuirksIdsAreCarriedLowerCased)
{
    CountedPtr<HTMLDocument> quirks = HTMLDocument::create();
    quirks->setParseMode(Document::Compat);
    CountedPtr<Element> box = quirks->createElement("div", ec);
    CountedPtr<Element> inner = quirks->createElement("span", ec);
    inner->setAttribute("id", "FOO", ec);
    // The box itself is never added to the document, so the lists below have a root outside it.
    box->appendChild(inner, ec);
    // The id was set as FOO. A count that knew only that spelling would say that nobody carries
    // "foo", and the search would end before it looked at the span.
    EXPECT_EQ(box->getElementsByTagName("span")->itemWithName("foo"), inner.get());
    EXPECT_EQ(box->getElementsByTagName("span")->itemWithName("bar"), nullptr);
}

}  // namespace

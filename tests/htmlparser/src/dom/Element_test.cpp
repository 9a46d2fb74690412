#include <gtest/gtest.h>

#include "DomTestSupport.h"
#include "dom/Attr.h"
#include "dom/Comment.h"
#include "dom/Text.h"

using namespace domtest;

namespace {

class ElementTest : public HTMLDocumentTest {
protected:
    // Links the element while it still has no attributes, so an id set afterwards has to reach the
    // document's lookup through the attribute change. elementWithId() gives the opposite order:
    // the id is there first and linking has to register it.
    CountedPtr<Element> inDocument(const char* localName)
    {
        CountedPtr<Element> made = element(document.get(), localName);
        root->parserAddChild(made);
        return made;
    }
};

// An HTML element in an HTML document ignores the case of attribute names, while an element of a
// plain document keeps names as written.
TEST_F(ElementTest, AttributeNamesUnderAndOutsideTheHTMLRule)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> html = inDocument("div");
    // Stored under the lower-case name: "ID" goes in, "Id" finds it, and the map holds "id". The
    // id lookup works too, so the folded name was recognised as the id attribute.
    html->setAttribute("ID", "v", ec);
    EXPECT_EQ(ec, 0);
    EXPECT_EQ(utf8(html->getAttribute("Id")), "v");
    EXPECT_TRUE(html->hasAttribute("ID"));
    EXPECT_TRUE(html->attributes()->attributeItem(0)->name().localName() == "id");
    EXPECT_EQ(document->getElementById(InternedString("v")), html.get());

    // Document::create() gives the base class, whose elements are not TestHTMLElements. Of "Key",
    // "key" and "KEY" only the exact spelling matches, and the tag name stays "Item".
    CountedPtr<Document> xml = Document::create(nullptr, false);
    CountedPtr<Element> plain = xml->createElement("Item", ec);
    plain->setAttribute("Key", "k", ec);
    struct Case {
        const char* name;
        bool found;
    } cases[] = { { "Key", true }, { "key", false }, { "KEY", false } };
    for (const Case& c : cases) {
        EXPECT_EQ(!plain->getAttribute(c.name).isNull(), c.found) << c.name;
        EXPECT_EQ(plain->hasAttribute(c.name), c.found) << c.name;
    }
    EXPECT_EQ(utf8(plain->tagName()), "Item");
}

TEST_F(ElementTest, SetAttributeRefusesInvalidNamesAndHandlesNullValues)
{
    CountedPtr<Element> div = element(document.get(), "div");
    // The tree version shows whether a call changed anything, so a refused name must leave it as
    // it was.
    int version = document->domTreeVersion();
    // An empty name, a name with a space and a name starting with a digit. The code is declared
    // inside the loop so that each result comes from its own call.
    for (const char* name : { "", "a b", "1x" }) {
        ExceptionCode ec = 0;
        div->setAttribute(name, "v", ec);
        EXPECT_EQ(ec, INVALID_CHARACTER_ERR) << name;
    }
    EXPECT_EQ(document->domTreeVersion(), version);
    EXPECT_FALSE(div->hasAttributes());

    // A null value means removal: with no such attribute nothing is added, and with "title" set to
    // "t" the attribute goes away.
    ExceptionCode ec = 0;
    div->setAttribute("title", String(), ec);
    EXPECT_FALSE(div->hasAttributes());
    div->setAttribute("title", "t", ec);
    div->setAttribute("title", String(), ec);
    EXPECT_FALSE(div->hasAttribute("title"));

    version = document->domTreeVersion();
    // Removing an attribute that isn't there counts as no change, and an element without an id
    // reports a null id value, not an empty one.
    div->removeAttribute("missing");
    EXPECT_EQ(document->domTreeVersion(), version);
    EXPECT_TRUE(div->idValue().isNull());
}

TEST_F(ElementTest, AttributeNodeOperationsAndTheirCodes)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> a = element(document.get(), "a");
    CountedPtr<Element> b = element(document.get(), "b");
    a->setAttribute("x", "1", ec);
    // Asking again must return the same Attr, not a second wrapper. The counted pointer also keeps
    // the node alive once it has been removed from its element.
    CountedPtr<Attr> attrOfA = a->getAttributeNode("x");
    EXPECT_EQ(a->getAttributeNode("x"), attrOfA.get());
    EXPECT_EQ(attrOfA->ownerElement(), a.get());

    // Four refusals in a row, each overwriting the code of the one before: null is a type
    // mismatch, an Attr of another element is not found when removing and in use when setting.
    b->removeAttributeNode(nullptr, ec);
    EXPECT_EQ(ec, TYPE_MISMATCH_ERR);
    b->removeAttributeNode(attrOfA.get(), ec);
    EXPECT_EQ(ec, NOT_FOUND_ERR);
    b->setAttributeNode(nullptr, ec);
    EXPECT_EQ(ec, TYPE_MISMATCH_ERR);
    b->setAttributeNode(attrOfA.get(), ec);
    EXPECT_EQ(ec, INUSE_ATTRIBUTE_ERR);

    // The code still holds INUSE_ATTRIBUTE_ERR here, so the zero expected next shows that a
    // successful call resets it. The removed Attr loses its owner but keeps the value "1", which
    // is what lets b take it over.
    CountedPtr<Attr> removed = a->removeAttributeNode(attrOfA.get(), ec);
    EXPECT_EQ(ec, 0);
    EXPECT_EQ(removed, attrOfA.get());
    EXPECT_EQ(attrOfA->ownerElement(), nullptr);
    EXPECT_EQ(utf8(attrOfA->value()), "1");
    b->setAttributeNode(attrOfA.get(), ec);
    EXPECT_EQ(ec, 0);
    EXPECT_EQ(utf8(b->getAttribute("x")), "1");
}

TEST_F(ElementTest, SetNamedItemCodes)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> div = element(document.get(), "div");
    div->setAttribute("name", "old", ec);
    NamedNodeMap* map = div->attributes();
    CountedPtr<Document> other = TestHTMLDocument::create();
    CountedPtr<Attr> foreign = other->createAttribute("name", ec);
    CountedPtr<Text> text = document->createTextNode("t");

    // The table holds raw pointers, so foreign and text must stay in scope until the loop is done.
    struct Case {
        const char* label;
        Node* node;
        ExceptionCode expected;
    } cases[] = {
        { "null", nullptr, NOT_FOUND_ERR },
        { "another document", foreign.get(), WRONG_DOCUMENT_ERR },
        { "not an attribute", text.get(), HIERARCHY_REQUEST_ERR },
    };
    for (const Case& c : cases) {
        ExceptionCode code = 0;
        EXPECT_EQ(map->setNamedItem(c.node, code), nullptr) << c.label;
        EXPECT_EQ(code, c.expected) << c.label;
    }

    // Setting an Attr the map already holds returns that same node and is not treated as in use.
    // The length stays 1.
    CountedPtr<Attr> own = map->getNamedItem("name");
    EXPECT_EQ(map->setNamedItem(own.get(), ec), own.get());
    EXPECT_EQ(map->length(), 1u);

    // An unowned Attr of the same name replaces the present one. The old node comes back detached
    // and still reads "old", while the element now reads "new".
    CountedPtr<Attr> free = document->createAttribute("name", ec);
    free->setValue("new");
    CountedPtr<Attr> replaced = map->setNamedItem(free.get(), ec);
    EXPECT_EQ(ec, 0);
    EXPECT_EQ(replaced, own.get());
    EXPECT_EQ(own->ownerElement(), nullptr);
    EXPECT_EQ(utf8(own->value()), "old");
    EXPECT_EQ(free->ownerElement(), div.get());
    EXPECT_EQ(utf8(div->getAttribute("name")), "new");
    // An index equal to the length is one past the end and gives null.
    EXPECT_EQ(map->item(map->length()), nullptr);
}

TEST_F(ElementTest, RemoveNamedItem)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> div = inDocument("div");
    div->setAttribute("id", "target", ec);
    // Asserted first, because the null lookup at the end would prove nothing if the id had never
    // been registered.
    ASSERT_EQ(document->getElementById(InternedString("target")), div.get());
    NamedNodeMap* map = div->attributes();
    EXPECT_EQ(map->removeNamedItem("missing", ec), nullptr);
    EXPECT_EQ(ec, NOT_FOUND_ERR);
    // Starts with NOT_FOUND_ERR left from the failed removal, so success must clear the code.
    // Removing the id through the map must also drop it from the document's lookup.
    CountedPtr<Attr> removed = map->removeNamedItem("id", ec);
    EXPECT_EQ(ec, 0);
    EXPECT_EQ(utf8(removed->value()), "target");
    EXPECT_EQ(document->getElementById(InternedString("target")), nullptr);
}

TEST_F(ElementTest, AttrValueAndItsTextChild)
{
    ExceptionCode ec = 0;
    CountedPtr<Attr> attr = document->createAttribute("a", ec);
    // An empty value makes no text child, whereas "x" makes exactly one, which is both first and
    // last.
    attr->setValue("");
    EXPECT_EQ(attr->firstChild(), nullptr);
    attr->setValue("x");
    ASSERT_NE(attr->firstChild(), nullptr);
    EXPECT_EQ(attr->firstChild(), attr->lastChild());
    EXPECT_EQ(utf8(attr->firstChild()->nodeValue()), "x");

    // A change among the children rebuilds the value from their text: "x" followed by "y" reads
    // "xy". A comment is refused as a child.
    attr->appendChild(document->createTextNode("y"), ec);
    EXPECT_EQ(utf8(attr->value()), "xy");
    EXPECT_FALSE(attr->appendChild(document->createComment("c"), ec));
    EXPECT_EQ(ec, HIERARCHY_REQUEST_ERR);

    CountedPtr<Element> div = element(document.get(), "div");
    div->setAttribute("t", "first", ec);
    // Fetched before the second setAttribute. The Attr's value follows the element's attribute to
    // "second", but its text child keeps the earlier "first".
    CountedPtr<Attr> early = div->getAttributeNode("t");
    div->setAttribute("t", "second", ec);
    EXPECT_EQ(utf8(early->value()), "second");
    EXPECT_EQ(utf8(early->firstChild()->nodeValue()), "first");
    // a copy takes the current value, not the stale text child
    CountedPtr<Node> copy = early->cloneNode(false);
    EXPECT_EQ(utf8(copy->nodeValue()), "second");
    EXPECT_EQ(utf8(copy->firstChild()->nodeValue()), "second");
    EXPECT_EQ(static_cast<Attr*>(copy.get())->ownerElement(), nullptr);
}

// The comparison ignores order: a has x then y, b has y then x, and they match. c has the same
// names and count but y is 3, so it differs.
TEST_F(ElementTest, MapsEquivalent)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> a = element(document.get(), "p");
    CountedPtr<Element> b = element(document.get(), "p");
    CountedPtr<Element> c = element(document.get(), "p");
    a->setAttribute("x", "1", ec);
    a->setAttribute("y", "2", ec);
    b->setAttribute("y", "2", ec);
    b->setAttribute("x", "1", ec);
    c->setAttribute("x", "1", ec);
    c->setAttribute("y", "3", ec);
    EXPECT_TRUE(a->attributes()->mapsEquivalent(b->attributes()));
    EXPECT_FALSE(a->attributes()->mapsEquivalent(c->attributes()));
    EXPECT_FALSE(a->attributes()->mapsEquivalent(nullptr));
}

TEST_F(ElementTest, NamespaceFormsAndSetAttributeNS)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> div = element(document.get(), "div");
    // The lookup goes by namespace and local name, so the prefix "p" isn't needed to find it, and
    // an empty namespace doesn't match.
    div->setAttributeNS("urn:x", "p:local", "v", ec);
    EXPECT_EQ(ec, 0);
    EXPECT_EQ(utf8(div->getAttributeNS("urn:x", "local")), "v");
    EXPECT_TRUE(div->hasAttributeNS("urn:x", "local"));
    EXPECT_FALSE(div->hasAttributeNS("", "local"));
    // Two colons make a malformed qualified name. The call fails before adding anything, so the
    // length is still 1.
    div->setAttributeNS("urn:x", "a:b:c", "v", ec);
    EXPECT_EQ(ec, NAMESPACE_ERR);
    EXPECT_EQ(div->attributes()->length(), 1u);
    div->removeAttributeNS("urn:x", "local");
    EXPECT_FALSE(div->hasAttributes());
}

TEST_F(ElementTest, CloneCopiesAttributesButRegistersNoId)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> original = inDocument("div");
    original->setAttribute("id", "only", ec);
    original->setAttribute("class", "c", ec);
    original->appendChild(document->createTextNode("child"), ec);
    CountedPtr<Node> shallow = original->cloneNode(false);
    EXPECT_EQ(shallow->firstChild(), nullptr);
    EXPECT_EQ(utf8(static_cast<Element*>(shallow.get())->getAttribute("class")), "c");
    // Both copies carry the id "only" but are outside the document, so the lookup keeps returning
    // the original, and returns null once the original is removed.
    CountedPtr<Node> deep = original->cloneNode(true);
    EXPECT_FALSE(deep->inDocument());
    EXPECT_EQ(utf8(deep->textContent()), "child");
    EXPECT_EQ(document->getElementById(InternedString("only")), original.get());
    original->parentNode()->removeChild(original.get(), ec);
    EXPECT_EQ(document->getElementById(InternedString("only")), nullptr);
}

// parserAddChild() registers an id already on the element. Straight after appendChild() the lookup
// still gives null, although the element is linked.
TEST_F(ElementTest, IdRegistrationFollowsTheLinkingOperation)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> parsed = elementWithId("p", "parsed");
    root->parserAddChild(parsed);
    EXPECT_EQ(document->getElementById(InternedString("parsed")), parsed.get());

    CountedPtr<Element> appended = elementWithId("p", "appended");
    root->appendChild(appended, ec);
    EXPECT_EQ(document->getElementById(InternedString("appended")), nullptr);

    root->removeChild(parsed.get(), ec);
    EXPECT_EQ(document->getElementById(InternedString("parsed")), nullptr);
}

TEST_F(ElementTest, IdChangedBehindTheMapLeavesNoDeadEntry)
{
    ExceptionCode ec = 0;
    {
        // The scope ends the test's references to both the element and its Attr, so the lookups
        // below run after the element is gone. On removal its id reads "after" although it was
        // registered under "before".
        CountedPtr<Element> victim = elementWithId("p", "before");
        root->parserAddChild(victim);
        CountedPtr<Attr> attr = victim->getAttributeNode("id");
        attr->setValue("after");  // the id map is not told
        root->removeChild(victim.get(), ec);
    }
    // the element is freed; the map must not hand it out
    EXPECT_EQ(document->getElementById(InternedString("before")), nullptr);
    EXPECT_EQ(document->getElementById(InternedString("after")), nullptr);
}

TEST_F(ElementTest, DuplicateIdsResolveInDocumentOrder)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> first = element(document.get(), "p");
    CountedPtr<Element> second = element(document.get(), "p");
    first->setAttribute("id", "twin", ec);
    second->setAttribute("id", "twin", ec);
    root->parserAddChild(first);
    root->parserAddChild(second);
    // Asked twice, since the answer must not change on a repeated lookup. Once the first twin is
    // removed, the second takes over the id.
    EXPECT_EQ(document->getElementById(InternedString("twin")), first.get());
    EXPECT_EQ(document->getElementById(InternedString("twin")), first.get());
    root->removeChild(first.get(), ec);
    EXPECT_EQ(document->getElementById(InternedString("twin")), second.get());
    EXPECT_EQ(document->getElementById(String()), nullptr);
}

TEST_F(ElementTest, MapOutlivingItsElementAnswersNothing)
{
    ExceptionCode ec = 0;
    // Declared outside the block so that it outlives the element. The length still reports 1 while
    // item(0) is null, so a loop bounded by the length must still check each item.
    CountedPtr<NamedNodeMap> map;
    {
        CountedPtr<Element> div = element(document.get(), "div");
        div->setAttribute("a", "1", ec);
        map = div->attributes();
    }
    EXPECT_EQ(map->length(), 1u);
    EXPECT_EQ(map->item(0), nullptr);
    EXPECT_EQ(map->getNamedItem("a"), nullptr);
    EXPECT_EQ(map->removeNamedItem("a", ec), nullptr);
    EXPECT_EQ(ec, NOT_FOUND_ERR);
    EXPECT_EQ(map->removeNamedItemNS("", "a", ec), nullptr);
    EXPECT_EQ(ec, NOT_FOUND_ERR);
}

TEST_F(ElementTest, ElementTraversalHelpers)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> div = element(document.get(), "div");
    // The children are text, a, comment, b: four nodes but two elements. The helpers must step
    // over the text and the comment.
    div->appendChild(document->createTextNode("t"), ec);
    CountedPtr<Element> a = element(document.get(), "a");
    CountedPtr<Element> b = element(document.get(), "b");
    div->appendChild(a, ec);
    div->appendChild(document->createComment("c"), ec);
    div->appendChild(b, ec);
    EXPECT_EQ(div->childElementCount(), 2u);
    EXPECT_EQ(div->firstElementChild(), a.get());
    EXPECT_EQ(div->lastElementChild(), b.get());
    EXPECT_EQ(a->nextElementSibling(), b.get());
    EXPECT_EQ(b->previousElementSibling(), a.get());
    EXPECT_EQ(b->nextElementSibling(), nullptr);
}

}  // namespace

namespace {

TEST_F(ElementTest, SetAttributeMapInstallsTheParsersAttributes)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> target = inDocument("div");
    target->setAttribute("title", "old", ec);
    CountedPtr<Attr> oldAttr = target->getAttributeNode("title");
    // Filled while it belongs to no element, so these attributes take effect only when
    // setAttributeMap() installs the map.
    CountedPtr<NamedNodeMap> parsed = adoptRef<NamedNodeMap>(NamedMappedAttrMap::create());
    parsed->addAttribute(adoptRef<Attribute>(MappedAttribute::create(InternedString("id"), InternedString("fromParser"))));
    parsed->addAttribute(adoptRef<Attribute>(MappedAttribute::create(InternedString("lang"), InternedString("en"))));
    int version = document->domTreeVersion();
    target->setAttributeMap(parsed);
    // Installing the whole map counts as one change, however many attributes it brings.
    EXPECT_EQ(document->domTreeVersion(), version + 1);
    EXPECT_TRUE(target->attributes()->isMappedAttributeMap());
    EXPECT_EQ(target->attributes()->element(), target.get());
    EXPECT_TRUE(target->hasId());  // the attribute parsing saw the id
    // parseMappedAttribute() writes the id value into the element's own map, so the new map must
    // be in place before its attributes are parsed.
    EXPECT_EQ(target->idValue(), InternedString("fromParser"));
    EXPECT_EQ(document->getElementById(InternedString("fromParser")), target.get());
    // The new map replaces the old one and is not merged with it, so "title" is gone and its Attr,
    // kept alive by oldAttr, no longer has an owner.
    EXPECT_FALSE(target->hasAttribute("title"));
    EXPECT_EQ(oldAttr->ownerElement(), nullptr);
    EXPECT_EQ(utf8(target->getAttribute("lang")), "en");
}

}  // namespace

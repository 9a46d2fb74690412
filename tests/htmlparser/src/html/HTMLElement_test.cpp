/*
 * Checks the markup an HTML element gives, the children it takes from markup, and the ids, class
 * flags and listeners that its attributes set up. Two roads to markup are kept apart:
 * appendNodeMarkup and startTagMarkup write straight from the node they are handed, while
 * innerHTML and outerHTML first look for an equal element in a document that has a frame. Tests of
 * the second road therefore build a body and place elements below it before they ask. Trees grow
 * either by appendChild, with its exception code checked, or by parserAddChild, which returns the
 * node that can take the next level.
 */
#include <vector>

#include "HTMLTestSupport.h"
#include "dom/Comment.h"
#include "dom/DocumentFragment.h"
#include "dom/DynamicNodeList.h"
#include "dom/EventTypeNames.h"
#include "dom/HTMLCollection.h"
#include "dom/ListenerRegistration.h"
#include "dom/NamedNodeMap.h"
#include "dom/NodeRareData.h"
#include "dom/StringBuilder.h"
#include "dom/AttributeListenerMaker.h"
#include "html/HTMLEventAttributes.h"
#include "os/stack_thread.h"

namespace {

using namespace htmltest;

class HTMLElementTest : public HTMLTest {
protected:
    // Goes round the search that innerHTML and outerHTML make, so it also serves elements that
    // stand in no document.
    std::string markup(const Node* node)
    {
        StringBuilder out;
        HTMLElement::appendNodeMarkup(node, out);
        return utf8(out.toString());
    }
    // A failed ASSERT leaves only this helper: the test is marked as failed, but its body runs on
    // with the child missing.
    void append(Node* parent, CountedPtr<Node> child)
    {
        ExceptionCode ec = 0;
        parent->appendChild(child, ec);
        ASSERT_EQ(ec, 0);
    }
};

TEST_F(HTMLElementTest, SerialisationWritesEveryEndTagButBrAndEscapesNothing)
{
    CountedPtr<HTMLElement> br = make("br");
    EXPECT_EQ(markup(br.get()), "<br>");
    EXPECT_EQ(markup(make("p").get()), "<p></p>");
    CountedPtr<HTMLElement> img = make("img");
    setAttribute(img.get(), HTMLNames::srcAttr(), "x");
    // An end tag is written even for img, which HTML itself writes without one.
    EXPECT_EQ(markup(img.get()), "<img src=\"x\"></img>");

    CountedPtr<HTMLElement> div = make("div");
    setAttribute(div.get(), HTMLNames::titleAttr(), "a\"<b");
    setAttribute(div.get(), HTMLNames::idAttr(), "i");
    append(div.get(), text("1 < 2 & 3"));
    append(div.get(), document->createComment("gone"));
    CountedPtr<HTMLElement> bold = make("B");
    append(bold.get(), make("br"));
    append(div.get(), bold);
    // Attributes come out in the order they were set, the quote and the < in the title pass
    // through unchanged, the comment node leaves no trace, and the element made as "B" is written
    // as b.
    EXPECT_EQ(markup(div.get()), "<div title=\"a\"<b\" id=\"i\">1 < 2 & 3<b><br></b></div>");
    EXPECT_EQ(utf8(HTMLElement::startTagMarkup(div.get())), "<div title=\"a\"<b\" id=\"i\">");
    EXPECT_EQ(markup(nullptr), "(null)");
}

TEST_F(HTMLElementTest, InnerAndOuterHTMLNeedAFrameAndTheElementInItsDocument)
{
    HTMLElement* body = addBody();
    CountedPtr<HTMLElement> div = make("div");
    append(div.get(), text("x"));
    append(div.get(), make("hr"));
    // A search that finds nothing shows differently in the two calls: innerHTML gives an empty
    // string, outerHTML a null one, which utf8 prints as "(null)".
    EXPECT_EQ(utf8(div->innerHTML()), "");
    EXPECT_EQ(utf8(div->outerHTML()), "(null)");
    append(body, div);
    EXPECT_EQ(utf8(div->innerHTML()), "x<hr></hr>");
    // After a successful innerHTML, keptMarkup holds the same text.
    EXPECT_EQ(utf8(div->keptMarkup()), "x<hr></hr>");
    EXPECT_EQ(utf8(div->outerHTML()), "<div>x<hr></hr></div>");
    EXPECT_EQ(utf8(make("p")->innerHTML()), "");

    // This div does stand in its document, so the empty and null results below come from the
    // missing frame alone.
    CountedPtr<HTMLDocument> frameless = HTMLDocument::create();
    CountedPtr<Element> other = frameless->createElement(HTMLNames::divTag(), false);
    frameless->parserAddChild(other);
    EXPECT_EQ(utf8(static_cast<HTMLElement*>(other.get())->innerHTML()), "");
    EXPECT_EQ(utf8(static_cast<HTMLElement*>(other.get())->outerHTML()), "(null)");
}

TEST_F(HTMLElementTest, InnerHTMLOfADetachedElementComesFromAnEqualOneInTheDocument)
{
    HTMLElement* body = addBody();
    CountedPtr<HTMLElement> placed = make("div");
    placed->parserAddChild(text("x"));
    body->parserAddChild(placed);
    // The twin never enters the document. It has the tag and content of the placed div, and the
    // markup it reports is found through that one.
    CountedPtr<HTMLElement> twin = make("div");
    twin->parserAddChild(text("x"));
    EXPECT_EQ(utf8(twin->innerHTML()), "x");
    EXPECT_EQ(utf8(twin->outerHTML()), "<div>x</div>");
    CountedPtr<HTMLElement> other = make("div");
    other->parserAddChild(text("y"));
    // Content takes part in the comparison: "y" under the same tag does not match the placed "x".
    EXPECT_EQ(utf8(other->innerHTML()), "");
    // The same content under another tag is no match.
    CountedPtr<HTMLElement> span = make("span");
    span->parserAddChild(text("x"));
    EXPECT_EQ(utf8(span->innerHTML()), "");
}

// The element found again is the first equal one of its tag in document order: an earlier twin
// whose attributes stand in another order gives its own markup.
TEST_F(HTMLElementTest, TheFirstEqualElementInTheDocumentIsSerialised)
{
    HTMLElement* body = addBody();
    CountedPtr<HTMLElement> first = make("span");
    setAttribute(first.get(), HTMLNames::titleAttr(), "t");
    setAttribute(first.get(), HTMLNames::idAttr(), "i");
    first->parserAddChild(text("x"));
    body->parserAddChild(first);
    CountedPtr<HTMLElement> second = make("span");
    setAttribute(second.get(), HTMLNames::idAttr(), "i");
    setAttribute(second.get(), HTMLNames::titleAttr(), "t");
    second->parserAddChild(text("x"));
    body->parserAddChild(second);
    // Written from the second span itself, this would have id before title.
    EXPECT_EQ(utf8(second->outerHTML()), "<span title=\"t\" id=\"i\">x</span>");
    EXPECT_EQ(utf8(first->outerHTML()), "<span title=\"t\" id=\"i\">x</span>");

}

// In a chain, each element is found again as itself, and a copy of one as the original; a copy
// one level deeper than any element of the document is found nowhere.
TEST_F(HTMLElementTest, ElementsOfADeepChainAreFoundAgain)
{
    HTMLElement* body = addBody();
    const int depth = 3000;
    // The body is entry 0, so chain[d] is the span at depth d.
    std::vector<ContainerNode*> chain { body };
    for (int i = 0; i < depth; ++i)
        chain.push_back(chain.back()->parserAddChild(make("span")));
    HTMLElement* middle = static_cast<HTMLElement*>(chain[depth / 2]);
    // The middle is at depth 1500, which leaves 3000 - 1500 = 1500 spans below it.
    const size_t below = depth - depth / 2;
    // A span adds 6 characters for its start tag and 7 for its end tag. The inner markup is thus
    // 1500 * 13 = 19500 long, and the outer one, with the middle span itself, 1501 * 13 = 19513.
    EXPECT_EQ(middle->innerHTML().length(), below * 13);
    EXPECT_EQ(middle->outerHTML().length(), (below + 1) * 13);
    // The copy is 1501 spans deep, and in the document only the middle span has a subtree of that
    // depth, so no other span of the chain can be taken for it.
    CountedPtr<Node> copy = middle->cloneNode(true);
    EXPECT_EQ(utf8(static_cast<HTMLElement*>(copy.get())->outerHTML()), utf8(middle->outerHTML()));
    // A copy from depth 1 has all 3000 spans; the one added at its bottom makes 3001, more than
    // any span of the document has.
    CountedPtr<Node> deeper = static_cast<HTMLElement*>(chain[1])->cloneNode(true);
    Node* bottom = deeper.get();
    while (bottom->firstChild())
        bottom = bottom->firstChild();
    static_cast<ContainerNode*>(bottom)->parserAddChild(make("span"));
    EXPECT_EQ(utf8(static_cast<HTMLElement*>(deeper.get())->innerHTML()), "");
    EXPECT_EQ(utf8(static_cast<HTMLElement*>(deeper.get())->outerHTML()), "(null)");
}

// An element moved to another document still searches the one it was made for: that document
// lives on, emptied, until the element goes.
TEST_F(HTMLElementTest, SerialisationAfterTheConstructionDocumentWasReleased)
{
    CountedPtr<Document> other = Document::create(nullptr, false);
    HTMLElement* body = addBody();
    CountedPtr<HTMLElement> moved = make("div");
    append(moved.get(), text("x"));
    append(body, moved);
    ExceptionCode ec = 0;
    EXPECT_EQ(other->adoptNode(moved, ec).get(), moved.get());
    // document() follows the move, so it no longer names the document that innerHTML and outerHTML
    // search.
    EXPECT_EQ(moved->document(), other.get());
    document = nullptr;
    EXPECT_EQ(utf8(moved->innerHTML()), "");
    EXPECT_EQ(utf8(moved->outerHTML()), "(null)");
}

TEST_F(HTMLElementTest, ChildrenAreTheElementChildren)
{
    CountedPtr<HTMLElement> div = make("div");
    div->parserAddChild(make("b"));
    div->parserAddChild(text("t"));
    div->parserAddChild(make("i"));
    CountedPtr<HTMLCollection> children = div->children();
    // The text between the two elements is not counted: three child nodes give a length of 2.
    EXPECT_EQ(children->length(), 2u);
    EXPECT_EQ(children->type(), HTMLCollection::NodeChildren);
}

TEST_F(HTMLElementTest, NodeNameIsUpperCaseInAnHTMLDocument)
{
    EXPECT_EQ(utf8(make("div")->nodeName()), "DIV");
    // The whole name is folded, with the part before the colon, and the colon stays.
    EXPECT_EQ(utf8(make("v:stroke")->nodeName()), "V:STROKE");
}

TEST_F(HTMLElementTest, IdValueIsFoldedInQuirksModeOnly)
{
    struct Case {
        int mode;
        const char* expected;
    } cases[] = { { Document::Compat, "main" }, { Document::AlmostStrict, "Main" }, { Document::Strict, "Main" } };
    for (const Case& c : cases) {
        // The mode is set before the id, so that each value is parsed under the mode of its own
        // case.
        document->setParseMode(c.mode);
        CountedPtr<HTMLElement> div = make("div");
        setAttribute(div.get(), HTMLNames::idAttr(), "Main");
        EXPECT_TRUE(div->hasId());
        EXPECT_EQ(utf8(div->attributeMap(true)->idValue()), c.expected);
        // Equal text is not enough here: the id must be the interned string itself, so that ids
        // can be compared by pointer.
        EXPECT_EQ(div->attributeMap(true)->idValue().impl(), InternedString(c.expected).impl());
    }
}

TEST_F(HTMLElementTest, ClassFlagNeedsOneNonSpaceCharacter)
{
    struct Case {
        const char* value;
        // Space, tab, line feed, form feed and carriage return all count as space; a value made
        // only of them is treated like an empty one.
        bool flag;
    } cases[] = { { " \t \n", false }, { "", false }, { " a ", true }, { "\f\r", false }, { "x", true } };
    HTMLElement* body = addBody();
    for (const Case& c : cases) {
        CountedPtr<HTMLElement> div = make("div");
        setAttribute(div.get(), HTMLNames::classAttr(), c.value);
        EXPECT_EQ(div->hasClass(), c.flag) << c.value;
        // The flag and the list of class names must agree: where the flag is off, there is no list
        // at all.
        EXPECT_EQ(div->attributeMap(true)->classNames() != nullptr, c.flag) << c.value;
    }
    CountedPtr<HTMLElement> div = make("div");
    setAttribute(div.get(), HTMLNames::classAttr(), " a ");
    body->parserAddChild(div);
    EXPECT_EQ(document->getElementsByClassName("a")->length(), 1u);
    // Overwriting the class with spaces must also take back the flag and the names that " a " had
    // set.
    setAttribute(div.get(), HTMLNames::classAttr(), "  ");
    // Attribute changes leave list caches alone: ask with a new key.
    EXPECT_EQ(document->getElementsByClassName(" a")->length(), 0u);
}

TEST_F(HTMLElementTest, EventAttributesGetTheInstalledMakersListeners)
{
    const InternedString& click = eventTypeNames().clickEvent();
    // Clears any maker installed earlier, so that the first check starts without one.
    AttributeListenerMaker::install(nullptr);
    CountedPtr<HTMLElement> early = make("div");
    setAttribute(early.get(), HTMLNames::onclickAttr(), "go()");
    EXPECT_FALSE(early->getAttributeEventListener(click)) << "no maker installed";

    AttributeListenerMaker::install(makeListener);
    CountedPtr<HTMLDocument> frameless = HTMLDocument::create();
    // Each row of the table pairs an attribute's index with an event type's index; the loop checks
    // that parsing the attribute gives a listener under just that type.
    for (const HTMLEventAttribute& event : htmlEventAttributes) {
        const QualifiedName& name = *HTMLNames::attrNames[event.attribute];
        const InternedString& type = eventTypeNames().at(event.eventType);
        SCOPED_TRACE(utf8(name.localName()));
        CountedPtr<HTMLElement> div = make("div");
        // The attribute is built by hand and given to the parsing directly, so the same object can
        // be tried on both elements.
        CountedPtr<Attribute> attribute = adoptRef(MappedAttribute::create(name, InternedString("go()")));
        div->parseMappedAttribute(attribute.get());
        // The cast relies on makeListener being the installed maker.
        auto* listener = static_cast<MadeListener*>(div->getAttributeEventListener(type));
        ASSERT_TRUE(listener);
        EXPECT_EQ(utf8(listener->code), "go()");
        EXPECT_EQ(utf8(listener->name), utf8(name.localName()));

        // The same attribute makes no listener on an element whose document has no frame.
        CountedPtr<Element> plain = frameless->createElement(HTMLNames::divTag(), false);
        plain->parseMappedAttribute(attribute.get());
        EXPECT_FALSE(plain->getAttributeEventListener(type));
    }
    // The lazy road of the DOM core asks the attribute parsing for the type's attribute.
    CountedPtr<HTMLElement> div = make("div");
    setAttribute(div.get(), HTMLNames::onclickAttr(), "go()");
    EXPECT_TRUE(div->getAttributeEventListener(click));
    CountedPtr<HTMLElement> body = make("body");
    setAttribute(body.get(), HTMLNames::onloadAttr(), "go()");
    EXPECT_FALSE(body->getAttributeEventListener(eventTypeNames().loadEvent()));
    // Asked for any "on" attribute, the same element makes the listener of a type outside the table.
    setAttribute(body.get(), HTMLNames::onunloadAttr(), "bye()");
    const InternedString unload("unload");
    EXPECT_FALSE(body->getAttributeEventListener(unload));
    auto* made = static_cast<MadeListener*>(body->getAttributeEventListener(unload, Node::AttributeListenerSource::anyOnAttribute));
    ASSERT_TRUE(made);
    EXPECT_EQ(utf8(made->code), "bye()");
    // Once made, the listener stays on the element, so the plain question that failed above now
    // finds it.
    EXPECT_EQ(body->getAttributeEventListener(unload), made);
}

TEST_F(HTMLElementTest, SetInnerHTMLRefusesSomeElementsAndKeepsTheMarkup)
{
    for (const char* tag : { "wbr", "br", "img", "col", "colgroup", "frameset", "head", "title" }) {
        SCOPED_TRACE(tag);
        CountedPtr<HTMLElement> element = make(tag);
        ExceptionCode ec = 0;
        element->setInnerHTML("kept", ec);
        EXPECT_EQ(ec, NO_MODIFICATION_ALLOWED_ERR);
        // The text is kept although the call fails, and no child is made from it.
        EXPECT_EQ(utf8(element->keptMarkup()), "kept");
        EXPECT_FALSE(element->firstChild());
    }
}

TEST_F(HTMLElementTest, SetInnerHTMLInstallsTheFragment)
{
    // The steps share one div and depend on their order: each starts from the children that the
    // step before it left.
    ExceptionCode ec = 0;
    // No children yet: the fragment is appended.
    CountedPtr<HTMLElement> div = make("div");
    div->setInnerHTML("a", ec);
    ASSERT_TRUE(div->firstChild());
    // Remembered so that the next step can tell a reused text node from a new one with the same
    // data.
    Node* only = div->firstChild();
    // One text child and a one-text fragment: the text node stays and takes the data.
    div->setInnerHTML("b", ec);
    EXPECT_EQ(div->firstChild(), only);
    EXPECT_EQ(markup(div.get()), "<div>b</div>");
    // An empty fragment removes every child.
    div->setInnerHTML("", ec);
    EXPECT_FALSE(div->firstChild());
    // One element child is replaced.
    append(div.get(), make("span"));
    div->setInnerHTML("c", ec);
    EXPECT_EQ(markup(div.get()), "<div>c</div>");
    // More than one child: all go, then the fragment comes in.
    append(div.get(), make("span"));
    div->setInnerHTML("d", ec);
    EXPECT_EQ(markup(div.get()), "<div>d</div>");
    EXPECT_EQ(ec, 0);
}

TEST_F(HTMLElementTest, SetInnerHTMLInAnotherDocumentRemovesTheChildren)
{
    CountedPtr<Document> plain = domtest::TestHTMLDocument::create();
    // A plain document is no HTML document for the fragment parser.
    CountedPtr<Document> xml = Document::create(nullptr, false);
    HTMLElement element(HTMLNames::divTag(), xml.get());
    // The element lives on the stack. This reference keeps counted pointers taken during the calls
    // from dropping the last one and deleting it.
    element.ref();
    ExceptionCode ec = 0;
    element.appendChild(xml->createTextNode("old"), ec);
    element.setInnerHTML("new", ec);
    // The old text goes although nothing made from "new" takes its place.
    EXPECT_FALSE(element.firstChild());
    element.removeChildren();
}

TEST_F(HTMLElementTest, UnwrapLiftsHtmlAndBodyChildrenAndDropsHead)
{
    CountedPtr<DocumentFragment> fragment = document->createDocumentFragment();
    CountedPtr<HTMLElement> html = make("html");
    CountedPtr<HTMLElement> body = make("body");
    CountedPtr<HTMLElement> innerBody = make("body");
    CountedPtr<HTMLElement> head = make("head");
    CountedPtr<HTMLElement> laterHead = make("head");
    append(head.get(), make("title"));
    append(innerBody.get(), text("y"));
    append(body.get(), text("x"));
    append(body.get(), head);
    append(body.get(), innerBody);
    append(html.get(), body);
    append(fragment.get(), html);
    append(fragment.get(), make("b"));
    append(laterHead.get(), text("w"));
    append(fragment.get(), laterHead);
    // Only the fragment holds the nodes while they move.
    html = body = innerBody = head = laterHead = nullptr;
    HTMLElement::unwrapFragment(fragment.get());
    StringBuilder out;
    for (Node* node = fragment->firstChild(); node; node = node->nextSibling())
        HTMLElement::appendNodeMarkup(node, out);
    // The html element gives way to its body, and the body to "x" and to the inner body's "y".
    // Both heads go with all they hold, the title and the "w", while b is left as it was.
    EXPECT_EQ(utf8(out.toString()), "xy<b></b>");
}

TEST_F(HTMLElementTest, DirAndTitleReflectTheirAttributes)
{
    CountedPtr<HTMLElement> div = make("div");
    // Without the attribute the result is a null string, not an empty one.
    EXPECT_EQ(utf8(div->dir()), "(null)");
    div->setDir("rtl");
    EXPECT_EQ(utf8(div->dir()), "rtl");
    setAttribute(div.get(), HTMLNames::titleAttr(), "t");
    EXPECT_EQ(utf8(div->title()), "t");
}

// Serialising a million nested elements takes no stack per level.
TEST_F(HTMLElementTest, DeepTreeSerialisesOnASmallStack)
{
    HTMLElement* body = addBody();
    CountedPtr<HTMLElement> top = make("div");
    body->parserAddChild(top);
    ContainerNode* node = top.get();
    const int depth = 1000000;
    for (int i = 0; i < depth; ++i)
        node = node->parserAddChild(make("span"));
    size_t length = 0;
    OS::StackThread thread;
    // With 512 KiB for a million levels there is about half a byte of stack per level, so a walk
    // that recursed would overflow.
    ASSERT_TRUE(thread.start(512 * 1024, [&] { length = top->innerHTML().length(); }));
    // The thread writes length through a reference, so it must have ended before the value is
    // read.
    ASSERT_TRUE(thread.joinOrDetach(600000));
    // The div's own tags are not part of its inner markup, which leaves 1000000 * 13 = 13000000
    // characters.
    EXPECT_EQ(length, static_cast<size_t>(depth) * (6 + 7));
}

}  // namespace

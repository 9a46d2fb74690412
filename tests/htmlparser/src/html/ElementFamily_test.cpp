/*
 * Checks the HTML element classes through two tables and a few single tests. The first table runs
 * each tag through ElementFactory and compares the class, local name, end tag rule and priority of
 * the result. The second pairs parents with children and asks childAllowed, without adding
 * anything to a tree. The other tests cover parserAddChild, a null document, ignored attributes,
 * target and the owning form. The content model switch is set through DOMOptions and not on a
 * document, so a test that turns it on must turn it off again.
 */
#include <typeindex>
#include <typeinfo>

#include "HTMLTestSupport.h"
#include "dom/Comment.h"
#include "dom/DOMOptions.h"
#include "html/ElementFactory.h"
#include "html/HTMLElementClasses.h"

namespace {

using namespace htmltest;

// One tag and what the factory must make of it. A type_info can't be copied, so the row holds a
// type_index, which has no default constructor: a row can't leave the class out.
struct FamilyCase {
    const char* tag;
    std::type_index cls;
    // Differs from the tag where the factory renames: "image" must come out as "img". A name with
    // a colon is kept whole, as in "v:shape".
    const char* localName;  // the element's own local name
    // Compared with endTagRequirement(): 1 on tags such as div, 2 on those that forbid an end tag,
    // such as br, and 0 on tags such as li and td.
    int endTag;
    int priority;
};

#define CASE(tag, cls, localName, end, priority) { tag, typeid(cls), localName, end, priority }
// Tags that share a class can still differ: col and colgroup are both HTMLTableColElement, yet col
// expects 2 and 0 where colgroup expects 0 and 1. The VML names need the colon and lower case:
// ":stroke" and "x:stroke" give HTMLVStrokeElement, while "stroke" and "v:STROKE" give a plain
// HTMLElement.
const FamilyCase familyCases[] = {
    CASE("a", HTMLAnchorElement, "a", 1, 1),
    CASE("applet", HTMLAppletElement, "applet", 1, 1),
    CASE("area", HTMLAreaElement, "area", 2, 0),
    CASE("base", HTMLBaseElement, "base", 2, 0),
    CASE("basefont", HTMLBaseFontElement, "basefont", 2, 0),
    CASE("blockquote", HTMLBlockquoteElement, "blockquote", 1, 5),
    CASE("body", HTMLBodyElement, "body", 1, 10),
    CASE("br", HTMLBRElement, "br", 2, 0),
    CASE("button", HTMLButtonElement, "button", 1, 1),
    CASE("canvas", HTMLCanvasElement, "canvas", 1, 1),
    CASE("caption", HTMLTableCaptionElement, "caption", 1, 5),
    CASE("col", HTMLTableColElement, "col", 2, 0),
    CASE("colgroup", HTMLTableColElement, "colgroup", 0, 1),
    CASE("del", HTMLModElement, "del", 1, 1),
    CASE("ins", HTMLModElement, "ins", 1, 1),
    CASE("dir", HTMLDirectoryElement, "dir", 1, 5),
    CASE("div", HTMLDivElement, "div", 1, 5),
    CASE("dl", HTMLDListElement, "dl", 1, 5),
    CASE("embed", HTMLEmbedElement, "embed", 2, 0),
    CASE("fieldset", HTMLFieldSetElement, "fieldset", 1, 3),
    CASE("font", HTMLFontElement, "font", 1, 1),
    CASE("form", HTMLFormElement, "form", 1, 3),
    CASE("frame", HTMLFrameElement, "frame", 2, 0),
    CASE("frameset", HTMLFrameSetElement, "frameset", 1, 10),
    CASE("h1", HTMLHeadingElement, "h1", 1, 5),
    CASE("h2", HTMLHeadingElement, "h2", 1, 5),
    CASE("h3", HTMLHeadingElement, "h3", 1, 5),
    CASE("h4", HTMLHeadingElement, "h4", 1, 5),
    CASE("h5", HTMLHeadingElement, "h5", 1, 5),
    CASE("h6", HTMLHeadingElement, "h6", 1, 5),
    CASE("head", HTMLHeadElement, "head", 0, 10),
    CASE("hr", HTMLHRElement, "hr", 2, 0),
    CASE("html", HTMLHtmlElement, "html", 1, 11),
    CASE("iframe", HTMLIFrameElement, "iframe", 1, 1),
    CASE("image", HTMLImageElement, "img", 2, 0),
    CASE("img", HTMLImageElement, "img", 2, 0),
    CASE("input", HTMLInputElement, "input", 2, 0),
    CASE("isindex", HTMLIsIndexElement, "isindex", 2, 0),
    CASE("keygen", HTMLKeygenElement, "keygen", 1, 0),
    CASE("label", HTMLLabelElement, "label", 1, 5),
    CASE("legend", HTMLLegendElement, "legend", 1, 1),
    CASE("li", HTMLLIElement, "li", 0, 3),
    CASE("link", HTMLLinkElement, "link", 2, 0),
    CASE("listing", HTMLPreElement, "listing", 1, 5),
    CASE("pre", HTMLPreElement, "pre", 1, 5),
    CASE("xmp", HTMLPreElement, "xmp", 1, 5),
    CASE("map", HTMLMapElement, "map", 1, 1),
    CASE("marquee", HTMLMarqueeElement, "marquee", 1, 3),
    CASE("menu", HTMLMenuElement, "menu", 1, 5),
    CASE("meta", HTMLMetaElement, "meta", 2, 0),
    CASE("object", HTMLObjectElement, "object", 1, 5),
    CASE("ol", HTMLOListElement, "ol", 1, 5),
    CASE("optgroup", HTMLOptGroupElement, "optgroup", 1, 1),
    CASE("option", HTMLOptionElement, "option", 0, 2),
    CASE("p", HTMLParagraphElement, "p", 1, 3),
    CASE("param", HTMLParamElement, "param", 2, 0),
    CASE("q", HTMLQuoteElement, "q", 1, 1),
    CASE("script", HTMLScriptElement, "script", 1, 1),
    CASE("select", HTMLSelectElement, "select", 1, 6),
    CASE("style", HTMLStyleElement, "style", 1, 1),
    CASE("table", HTMLTableElement, "table", 1, 9),
    CASE("tbody", HTMLTableSectionElement, "tbody", 0, 8),
    CASE("tfoot", HTMLTableSectionElement, "tfoot", 0, 8),
    CASE("thead", HTMLTableSectionElement, "thead", 0, 8),
    CASE("td", HTMLTableCellElement, "td", 0, 6),
    CASE("th", HTMLTableCellElement, "th", 0, 6),
    CASE("textarea", HTMLTextAreaElement, "textarea", 1, 1),
    CASE("title", HTMLTitleElement, "title", 1, 1),
    CASE("tr", HTMLTableRowElement, "tr", 0, 7),
    CASE("ul", HTMLUListElement, "ul", 1, 5),
    CASE("v:shape", HTMLVShapeElement, "v:shape", 1, 10),
    CASE("v:stroke", HTMLVStrokeElement, "v:stroke", 1, 10),
    CASE("xml", HTMLXMLElement, "xml", 1, 1),
    // Tags without a class of their own, and names outside the tables.
    CASE("span", HTMLElement, "span", 1, 1),
    CASE("video", HTMLElement, "video", 1, 1),
    CASE("blink", HTMLElement, "blink", 1, 1),
    CASE("wbr", HTMLElement, "wbr", 2, 0),
    CASE("dt", HTMLElement, "dt", 0, 3),
    CASE("rt", HTMLElement, "rt", 0, 3),
    CASE("address", HTMLElement, "address", 1, 3),
    CASE("nobr", HTMLElement, "nobr", 1, 5),
    CASE("noframes", HTMLElement, "noframes", 1, 10),
    CASE(":stroke", HTMLVStrokeElement, ":stroke", 1, 10),
    CASE("x:stroke", HTMLVStrokeElement, "x:stroke", 1, 10),
    CASE("o:shape", HTMLVShapeElement, "o:shape", 1, 10),
    CASE("v:STROKE", HTMLElement, "v:STROKE", 1, 1),
    CASE("stroke", HTMLElement, "stroke", 1, 1),
};
#undef CASE

class ElementFamilyTest : public HTMLTest {};

TEST_F(ElementFamilyTest, EachTagGetsItsClassNameAndAnswers)
{
    for (const FamilyCase& c : familyCases) {
        SCOPED_TRACE(c.tag);
        CountedPtr<HTMLElement> element = ElementFactory::createHTMLElement(domtest::htmlName(c.tag), document.get(),
                                                                            nullptr, false);
        // Stops the whole test at the first tag without an element, since the lines below
        // dereference the pointer.
        ASSERT_TRUE(element);
        // typeid of the dereferenced pointer gives the class of the real object, so a subclass
        // doesn't pass for its base. A row with HTMLElement fails if a more special class is made.
        EXPECT_EQ(std::type_index(typeid(*element)), c.cls);
        EXPECT_TRUE(element->localName() == c.localName);
        EXPECT_EQ(element->endTagRequirement(), c.endTag);
        EXPECT_EQ(element->tagPriority(), c.priority);
        // The local pointer must be the sole owner. A higher count would mean an extra reference
        // that keeps the element alive after this round of the loop.
        EXPECT_EQ(element->refCount(), 1);
    }
}

// Without a document the factory answers a null pointer, even for a known tag such as div.
TEST_F(ElementFamilyTest, FactoryWithoutADocumentMakesNothing)
{
    EXPECT_FALSE(ElementFactory::createHTMLElement(HTMLNames::divTag(), nullptr, nullptr, false));
}

struct ChildCase {
    const char* parent;
    const char* child;  // a tag, "#text:DATA" or "#comment"
    // Passed to setParseMode before the nodes are made. Only rows with p as the parent use a value
    // other than 0: p takes a table in mode 0 and refuses it in modes 1 and 2.
    int mode;
    bool allowed;
};

// Blank text is treated apart from other text, and not alike by all parents: table, colgroup and
// head take it and refuse "x", "a" or "ab", while html and col refuse even blank text. Many rows
// come in pairs that differ in one point, such as param under object and under embed, so a changed
// rule shows up as one failing row.
const ChildCase childCases[] = {
    // Base rule: inline, block and unknown tags; known tags refused; a forbidden end tag takes nothing.
    { "div", "td", 0, false }, { "div", "blink", 0, true }, { "div", "#text:x", 0, true },
    { "div", "#comment", 0, true }, { "div", "span", 0, true }, { "div", "div", 0, true },
    { "div", "option", 0, false }, { "div", "title", 0, false }, { "div", "xmp", 0, true },
    { "div", "x:stroke", 0, true }, { "div", "v:stroke", 0, false },
    { "wbr", "#text:x", 0, false }, { "wbr", "#comment", 0, false }, { "br", "span", 0, false },
    { "col", "#text: ", 0, false },
    // Blank text and listed tags.
    { "colgroup", "col", 0, true }, { "colgroup", "#text: \n", 0, true }, { "colgroup", "td", 0, false },
    { "colgroup", "#text:a", 0, false },
    { "table", "#text:x", 0, false }, { "table", "#text:  ", 0, true }, { "table", "form", 0, true },
    { "table", "script", 0, true }, { "table", "div", 0, false }, { "table", "tbody", 0, true },
    { "tbody", "tr", 0, true }, { "tbody", "td", 0, false }, { "tr", "td", 0, true }, { "tr", "th", 0, true },
    { "tr", "form", 0, true }, { "tr", "tr", 0, false },
    { "frameset", "frame", 0, true }, { "frameset", "frameset", 0, true }, { "frameset", "div", 0, false },
    // Paragraphs: tables only in quirks mode.
    { "p", "table", 0, true }, { "p", "table", 2, false }, { "p", "table", 1, false }, { "p", "span", 2, true },
    { "p", "div", 0, false },
    // Headings, html, lists of options.
    { "h2", "h3", 0, false }, { "h2", "b", 0, true }, { "h2", "div", 0, true },
    { "html", "#text:  ", 0, false }, { "html", "head", 0, true }, { "html", "body", 0, true },
    { "html", "noframes", 0, true }, { "html", "div", 0, false },
    { "select", "option", 0, true }, { "select", "hr", 0, true }, { "select", "b", 0, false },
    { "select", "#text:x", 0, true },
    { "keygen", "option", 0, true }, { "keygen", "hr", 0, true }, { "keygen", "b", 0, false },
    { "option", "#text:x", 0, true }, { "option", "script", 0, true }, { "option", "b", 0, false },
    { "optgroup", "option", 0, true }, { "optgroup", "optgroup", 0, false },
    // Text-only elements, plug-ins, maps, fieldsets, head.
    { "script", "#text:x", 0, true }, { "script", "span", 0, false }, { "title", "b", 0, false },
    { "textarea", "#text:x", 0, true }, { "style", "#comment", 0, true },
    { "object", "param", 0, true }, { "object", "span", 0, true }, { "object", "td", 0, false },
    { "applet", "param", 0, true }, { "embed", "param", 0, false },
    { "map", "area", 0, true }, { "map", "script", 0, true }, { "map", "div", 0, true }, { "map", "td", 0, false },
    { "fieldset", "legend", 0, true }, { "div", "legend", 0, false },
    { "head", "title", 0, true }, { "head", "meta", 0, true }, { "head", "link", 0, true },
    { "head", "script", 0, true }, { "head", "style", 0, true }, { "head", "base", 0, true },
    { "head", "isindex", 0, true }, { "head", "noscript", 0, true }, { "head", "#text: \t", 0, true },
    { "head", "div", 0, false }, { "head", "#text:ab", 0, false },
    // Unknown parents keep the base rule; VML parents answer as v:stroke.
    { "blink", "td", 0, false }, { "x:stroke", "span", 0, true },
};

// Each row makes a new parent and a new child and only asks the question. Nothing is added, so no
// parent has children left from an earlier row.
TEST_F(ElementFamilyTest, ChildAllowedFollowsTheChildRules)
{
    for (const ChildCase& c : childCases) {
        SCOPED_TRACE(std::string(c.parent) + " > " + c.child + " mode " + std::to_string(c.mode));
        // Set for every row, because the loop shares one document and a row with mode 2 would
        // otherwise hand its mode to the next.
        document->setParseMode(c.mode);
        CountedPtr<HTMLElement> parent = make(c.parent);
        std::string child = c.child;
        CountedPtr<Node> node;
        if (child == "#comment")
            node = document->createComment("c");
        else if (child.rfind("#text:", 0) == 0)
            node = text(child.substr(6).c_str());
        else
            node = make(c.child);
        EXPECT_EQ(parent->childAllowed(node.get()), c.allowed);
    }
}

TEST_F(ElementFamilyTest, NonHTMLChildPassesExceptUnderAForbiddenEndTag)
{
    CountedPtr<HTMLElement> div = make("div");
    // A div refuses the HTML td, as the table above shows. This element has the same local name in
    // another namespace, so it is the namespace that lets it pass under the div.
    CountedPtr<Element> foreign = document->createElement(
        QualifiedName(nullInterned, InternedString("td"), InternedString("urn:other")), false);
    EXPECT_TRUE(div->childAllowed(foreign.get()));
    EXPECT_TRUE(make("wbr")->childAllowed(foreign.get()));
}

// The parser's add asks the content model only with the switch on.
TEST_F(ElementFamilyTest, ParserAddAsksTheContentModelWithTheSwitchOn)
{
    CountedPtr<HTMLElement> div = make("div");
    // With the switch off the td goes in, although childAllowed refuses it under a div.
    EXPECT_TRUE(div->parserAddChild(make("td")));
    // The check that follows is an EXPECT, so a failure still reaches the line that sets the
    // switch back to 0. An ASSERT there could leave it on for later tests.
    DOMOptions::setContentModelSwitch(1);
    EXPECT_FALSE(div->parserAddChild(make("td")));
    DOMOptions::setContentModelSwitch(0);
    // The one child is the td from the first add; the refused one left nothing behind.
    EXPECT_EQ(div->childNodeCount(), 1u);
}

// parserAddChild answers the node that takes the content that follows. That is normally the new
// child, but for a form under a table part it is the part itself, so the form is in the tree and
// stays empty.
TEST_F(ElementFamilyTest, FormUnderATablePartStaysALeaf)
{
    for (const char* part : { "table", "tbody", "tr" }) {
        SCOPED_TRACE(part);
        CountedPtr<HTMLElement> parent = make(part);
        CountedPtr<HTMLElement> form = make("form");
        EXPECT_EQ(parent->parserAddChild(form), parent.get());
        EXPECT_EQ(form->parentNode(), parent.get());
        // The td is added to the part after the form and becomes the form's sibling. The child
        // rules refuse a td under a tbody, so this step needs the content model switch off.
        CountedPtr<HTMLElement> td = make("td");
        EXPECT_EQ(parent->parserAddChild(td), td.get());
    }
    // Outside the table parts a form is answered like other children, and later content goes into
    // it.
    CountedPtr<HTMLElement> div = make("div");
    CountedPtr<HTMLElement> form = make("form");
    EXPECT_EQ(div->parserAddChild(form), form.get());
}

// These classes drop id and class when the attributes are set, so hasId and hasClass stay false
// and an id on them can't be used to find the element. The object at the end is the contrast: it
// handles the same id and reports it.
TEST_F(ElementFamilyTest, ElementsThatIgnoreAttributesGetNoIdOrClass)
{
    for (const char* tag : { "isindex", "optgroup", "embed", "applet" }) {
        SCOPED_TRACE(tag);
        CountedPtr<HTMLElement> element = make(tag);
        setAttribute(element.get(), HTMLNames::idAttr(), "x");
        setAttribute(element.get(), HTMLNames::classAttr(), "y");
        EXPECT_FALSE(element->hasId());
        EXPECT_FALSE(element->hasClass());
    }
    CountedPtr<HTMLElement> object = make("object");
    setAttribute(object.get(), HTMLNames::idAttr(), "x");
    EXPECT_TRUE(object->hasId());
}

TEST_F(ElementFamilyTest, TargetAnswersTheTargetAttributeInLinkClasses)
{
    for (const char* tag : { "a", "area", "form", "link", "base", "div" }) {
        SCOPED_TRACE(tag);
        CountedPtr<HTMLElement> element = make(tag);
        setAttribute(element.get(), HTMLNames::targetAttr(), "_top");
        // The attribute is set on every tag in the list, but base and div still answer the null
        // string, which utf8 spells "(null)". They don't pass the attribute on through target().
        bool answers = std::string(tag) != "base" && std::string(tag) != "div";
        EXPECT_EQ(utf8(element->target()), answers ? "_top" : "(null)");
    }
}

// The input is a grandchild of the form, so the search has to go past the div. It starts above the
// element itself, which is why the form has no form of its own.
TEST_F(ElementFamilyTest, FormIsTheNearestFormAncestor)
{
    CountedPtr<HTMLElement> form = make("form");
    CountedPtr<HTMLElement> div = make("div");
    CountedPtr<HTMLElement> input = make("input");
    ExceptionCode ec = 0;
    form->appendChild(div, ec);
    div->appendChild(input, ec);
    EXPECT_EQ(input->form(), form.get());
    EXPECT_EQ(form->form(), nullptr);
}

}  // namespace

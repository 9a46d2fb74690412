/*
 * Checks what an HTML document adds to a plain one: the parse mode chosen from the doctype, the
 * children it takes, element creation through the factory, colours kept on the body, and the
 * counts of image ids and names. Adding a doctype sets the mode and removing it sets the mode
 * back, so one document can serve a whole table of cases. Several tests read domTreeVersion before
 * and after a call to tell whether an attribute was really written.
 */
#include "HTMLTestSupport.h"
#include "dom/Comment.h"
#include "dom/DocumentType.h"
#include "html/HTMLBodyElement.h"
#include "html/HTMLImageElement.h"

namespace {

using namespace htmltest;

class HTMLDocumentTest : public HTMLTest {
protected:
    // A null pointer becomes a null String and "" an empty one, so the table can test a missing
    // identifier apart from an empty one. The doctype goes in through parserAddChild, and the
    // callers read the resulting mode or remove the doctype again.
    CountedPtr<DocumentType> addDoctype(const char* name, const char* publicId, const char* systemId)
    {
        CountedPtr<DocumentType> doctype = DocumentType::create(document.get(), name, publicId ? String(publicId) : String(),
                                                                systemId ? String(systemId) : String());
        document->parserAddChild(doctype);
        return doctype;
    }
};

TEST_F(HTMLDocumentTest, WithoutADoctypeTheDocumentIsInQuirksMode)
{
    EXPECT_EQ(document->parseMode(), Document::Compat);
    EXPECT_EQ(utf8(document->compatMode()), "BackCompat");
    EXPECT_EQ(utf8(document->designMode()), "off");
}

struct DoctypeCase {
    const char* name;
    const char* publicId;
    const char* systemId;
    int mode;
};

const char ibmDtd[] = "http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd";

const DoctypeCase doctypeCases[] = {
    { "html", nullptr, nullptr, Document::Strict },
    { "HTML", "", "", Document::Strict },
    { "HtMl", nullptr, nullptr, Document::Strict },
    { "svg", "-//W3C//DTD HTML 4.01 Transitional//EN", nullptr, Document::Compat },
    { "html", "-//W3C//DTD HTML 4.01 Transitional//EN", nullptr, Document::Compat },
    { "html", "-//w3c//dtd html 4.01 transitional//en", "http://www.w3.org/TR/html4/loose.dtd", Document::AlmostStrict },
    { "html", "-//W3C//DTD HTML 4.01 Frameset//EN", "x", Document::AlmostStrict },
    { "html", "-//W3C//DTD XHTML 1.0 Transitional//EN", nullptr, Document::AlmostStrict },
    { "html", "-//W3C//DTD XHTML 1.0 Frameset//EN", "x", Document::AlmostStrict },
    { "html", "-//W3C//DTD XHTML 1.0 Strict//EN", nullptr, Document::Strict },
    { "html", "-//W3C//DTD HTML 4.0 Transitional//EN", nullptr, Document::Compat },
    { "html", "-//W3C//DTD HTML 4.0 Transitional//EN", "x", Document::Compat },
    { "html", "HTML", nullptr, Document::Compat },
    { "html", "-//W3C//DTD XHTML 1.0 Strict//EN", ibmDtd, Document::Compat },
    { "html", nullptr, "HTTP://WWW.IBM.COM/DATA/DTD/V11/IBMXHTML1-TRANSITIONAL.DTD", Document::Compat },
    // The lookup is exact: no prefix, no trailing space, nothing outside 4 to 80 bytes.
    { "html", "-//W3C//DTD HTML 4.01 Transitional//EN ", nullptr, Document::Strict },
    { "html", "-//W3C//DTD HTML 4.01", nullptr, Document::Strict },
    { "html", "htm", nullptr, Document::Strict },
    { "html", "-//\xc3\xa9//dtd", nullptr, Document::Strict },
};

TEST_F(HTMLDocumentTest, DoctypeDecidesTheParseMode)
{
    for (const DoctypeCase& c : doctypeCases) {
        SCOPED_TRACE(std::string(c.name) + " " + (c.publicId ? c.publicId : "-") + " " + (c.systemId ? c.systemId : "-"));
        CountedPtr<DocumentType> doctype = addDoctype(c.name, c.publicId, c.systemId);
        EXPECT_EQ(document->parseMode(), c.mode);
        // Only Compat reads "BackCompat"; Strict and AlmostStrict can't be told apart through
        // compatMode.
        EXPECT_EQ(utf8(document->compatMode()), c.mode == Document::Compat ? "BackCompat" : "CSS1Compat");
        ExceptionCode ec = 0;
        // The next row needs this removal: the document takes one doctype only, and its mode must
        // fall back to Compat before another row is tried.
        document->removeChild(doctype.get(), ec);
        EXPECT_EQ(document->parseMode(), Document::Compat);
    }
}

// The temporary nodes live until the end of each statement, so get() is valid during the call. The
// second doctype is refused only because the first has been added; a doctype that was merely made
// would not count.
TEST_F(HTMLDocumentTest, DocumentTakesHtmlCommentsAndOneDoctype)
{
    EXPECT_TRUE(document->childAllowed(make("html").get()));
    EXPECT_TRUE(document->childAllowed(document->createComment("c").get()));
    EXPECT_FALSE(document->childAllowed(make("body").get()));
    EXPECT_FALSE(document->childAllowed(text("x").get()));
    CountedPtr<DocumentType> first = DocumentType::create(document.get(), "html", String(), String());
    EXPECT_TRUE(document->childAllowed(first.get()));
    document->parserAddChild(first);
    CountedPtr<DocumentType> second = DocumentType::create(document.get(), "html", String(), String());
    EXPECT_FALSE(document->childAllowed(second.get()));
}

// Names given as a String are folded to lower case before the factory sees them, so "BODY" gives
// the body class. An unknown name such as "blink" still gives an HTML element.
TEST_F(HTMLDocumentTest, CreateElementFoldsTheNameAndUsesTheFactory)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> body = document->createElement(String("BODY"), ec);
    ASSERT_TRUE(body);
    EXPECT_EQ(ec, 0);
    EXPECT_EQ(body->tagQName(), HTMLNames::bodyTag());
    EXPECT_TRUE(dynamic_cast<HTMLBodyElement*>(body.get()));
    CountedPtr<Element> blink = document->createElement(String("bLiNk"), ec);
    EXPECT_TRUE(blink->localName() == "blink");
    EXPECT_TRUE(blink->isHTMLElement());
    for (const char* bad : { "", "1a", "a b" }) {
        // Cleared for each name, so an error left by the name before can't satisfy the check.
        ec = 0;
        EXPECT_FALSE(document->createElement(String(bad), ec)) << bad;
        EXPECT_EQ(ec, INVALID_CHARACTER_ERR) << bad;
    }
    CountedPtr<Element> img = document->createElementNS("http://www.w3.org/1999/xhtml", "img", ec);
    EXPECT_TRUE(dynamic_cast<HTMLImageElement*>(img.get()));
    // The same local name in another namespace doesn't reach the HTML classes.
    CountedPtr<Element> other = document->createElementNS("urn:x", "img", ec);
    EXPECT_FALSE(other->isHTMLElement());
}

// The tag name alone is not enough: a document made by Document::create gives no HTMLElement even
// for the HTML div name.
TEST_F(HTMLDocumentTest, PlainDocumentKeepsPlainElements)
{
    CountedPtr<Document> plain = Document::create(nullptr, false);
    CountedPtr<Element> div = plain->createElement(HTMLNames::divTag(), false);
    EXPECT_FALSE(dynamic_cast<HTMLElement*>(div.get()));
}

// Each colour is set through the document and read back both from the document and from the body,
// which shows that the two share one attribute.
TEST_F(HTMLDocumentTest, ColourSettersWriteTheBodyAttributes)
{
    auto* body = static_cast<HTMLBodyElement*>(addBody());
    EXPECT_EQ(utf8(document->bgColor()), "(null)");
    struct Case {
        void (HTMLDocument::*setter)(const String&);
        String (HTMLDocument::*getter)() const;
        String (HTMLBodyElement::*bodyGetter)() const;
        // How far domTreeVersion moves when the same value is set twice. The three link colours
        // compare first and skip the second write, which gives 1. Background and foreground write
        // each time, which gives 2.
        int writesForTwoEqualSets;
    } cases[] = {
        { &HTMLDocument::setAlinkColor, &HTMLDocument::alinkColor, &HTMLBodyElement::aLink, 1 },
        { &HTMLDocument::setBgColor, &HTMLDocument::bgColor, &HTMLBodyElement::bgColor, 2 },
        { &HTMLDocument::setFgColor, &HTMLDocument::fgColor, &HTMLBodyElement::text, 2 },
        { &HTMLDocument::setLinkColor, &HTMLDocument::linkColor, &HTMLBodyElement::link, 1 },
        { &HTMLDocument::setVlinkColor, &HTMLDocument::vlinkColor, &HTMLBodyElement::vLink, 1 },
    };
    for (const Case& c : cases) {
        int before = document->domTreeVersion();
        (document.get()->*c.setter)("red");
        (document.get()->*c.setter)("red");
        EXPECT_EQ(document->domTreeVersion() - before, c.writesForTwoEqualSets);
        EXPECT_EQ(utf8((document.get()->*c.getter)()), "red");
        EXPECT_EQ(utf8((body->*c.bodyGetter)()), "red");
    }
}

// No link colour is set yet, so the current value is null. Setting null changes nothing and the
// version stays. An empty string differs from null, so it is written once and reads back as empty.
TEST_F(HTMLDocumentTest, ColourSetterTellsANullValueFromAnEmptyOne)
{
    addBody();
    int before = document->domTreeVersion();
    document->setLinkColor(String());
    EXPECT_EQ(document->domTreeVersion(), before);
    document->setLinkColor("");
    EXPECT_EQ(document->domTreeVersion() - before, 1);
    EXPECT_EQ(utf8(document->linkColor()), "");
}

// A frameset can stand as the document's body. It is then the active element, but the colour
// setters write nothing and the getters answer null, since those attributes belong to the body
// class. The direction can still be set and read.
TEST_F(HTMLDocumentTest, FramesetBodyHasNoColoursButIsTheActiveElement)
{
    // Before there is a body there is no active element.
    EXPECT_EQ(document->activeElement(), nullptr);
    CountedPtr<HTMLElement> html = make("html");
    CountedPtr<HTMLElement> frameset = make("frameset");
    document->parserAddChild(html);
    html->parserAddChild(frameset);
    EXPECT_TRUE(document->bodyIsFrameset());
    EXPECT_EQ(document->activeElement(), frameset.get());
    int before = document->domTreeVersion();
    document->setBgColor("red");
    EXPECT_EQ(document->domTreeVersion(), before);
    EXPECT_EQ(utf8(document->bgColor()), "(null)");
    document->setDir("rtl");
    EXPECT_EQ(utf8(document->dir()), "rtl");
}

// The id in the item ids and the name in the item names, each in its own set only.
TEST_F(HTMLDocumentTest, ImageIdAndNameAreCountedByTheParserAddAndStayCounted)
{
    using Count = unsigned (HTMLDocument::*)(const InternedString&) const;
    // Each row names an attribute, the count it must move and the count it must leave alone.
    const struct {
        const QualifiedName& attribute;
        Count counted;
        Count other;
    } rows[] = { { HTMLNames::idAttr(), &HTMLDocument::itemIdCount, &HTMLDocument::itemNameCount },
                 { HTMLNames::nameAttr(), &HTMLDocument::itemNameCount, &HTMLDocument::itemIdCount } };
    auto count = [this](Count which, const InternedString& name) { return (document.get()->*which)(name); };
    HTMLElement* body = addBody();
    for (const auto& row : rows) {
        SCOPED_TRACE(utf8(row.attribute.localName().string()));
        InternedString pic("pic");
        InternedString other("other");
        {
            CountedPtr<HTMLElement> img = make("img");
            setAttribute(img.get(), row.attribute, "pic");
            // Setting the attribute on an image outside the document counts nothing; the parser's
            // add does.
            EXPECT_EQ(count(row.counted, pic), 0u);
            body->parserAddChild(img);
            EXPECT_EQ(count(row.counted, pic), 1u);
            EXPECT_EQ(count(row.other, pic), 0u);
            // A new value while in the document moves the count.
            setAttribute(img.get(), row.attribute, "other");
            // The change took "pic" off the count. The second row relies on this too: its check of
            // the other set expects no "pic" left there by the first row.
            EXPECT_EQ(count(row.counted, pic), 0u);
            ExceptionCode ec = 0;
            body->removeChild(img.get(), ec);
        }
        // Removed and freed: the value stays counted.
        EXPECT_EQ(count(row.counted, other), 1u);
    }
    // An empty name is not counted, although both count calls were given one.
    document->countItemId(emptyInterned);
    document->countItemName(emptyInterned);
    document->uncountItemId(InternedString("never"));
    EXPECT_EQ(document->itemIdCount(emptyInterned), 0u);
    EXPECT_EQ(document->itemNameCount(emptyInterned), 0u);
}

// The counts hold their names, so a freed image's id cannot be mistaken for a new string.
TEST_F(HTMLDocumentTest, CountedNameOutlivesItsImage)
{
    HTMLElement* body = addBody();
    {
        CountedPtr<HTMLElement> img = make("img");
        setAttribute(img.get(), HTMLNames::idAttr(), "unique-name-1");
        body->parserAddChild(img);
        ExceptionCode ec = 0;
        body->removeChild(img.get(), ec);
    }
    EXPECT_EQ(document->itemIdCount(InternedString("unique-name-1")), 1u);
    // This name has the same length as the first, so its text could be placed in storage the first
    // had given up. If the counts didn't hold their names, it might then be found under the old
    // entry and read 1.
    EXPECT_EQ(document->itemIdCount(InternedString("unique-name-2")), 0u);
}

// The same rule as for a lone table part, here in a tree under the body. The row is answered in
// place of the form, so the cell that follows becomes a child of the row and not of the form.
TEST_F(HTMLDocumentTest, FormUnderARowStaysALeafOfTheRow)
{
    HTMLElement* body = addBody();
    CountedPtr<HTMLElement> table = make("table");
    CountedPtr<HTMLElement> tr = make("tr");
    body->parserAddChild(table);
    table->parserAddChild(tr);
    EXPECT_EQ(tr->parserAddChild(make("form")), tr.get());
    CountedPtr<HTMLElement> td = make("td");
    EXPECT_EQ(tr->parserAddChild(td), td.get());
    EXPECT_EQ(td->parentNode(), tr.get());
}

}  // namespace

/*
 * Checks when a style element parses its text, which sheet it then keeps and how the document
 * lists it as a candidate. Elements made as by the parser leave their text to the document's
 * styleSheetsChanged, while others parse it on the insertion notice. Tests build elements with
 * style, place them with insert to get that notice, and several count CSS parser entries with
 * parses. That helper moves its mark on each call, so a call whose result is ignored serves to
 * discard earlier parses.
 */
#include <functional>

#include "HTMLTestSupport.h"
#include "css/CSSMediaRule.h"
#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSParser.h"
#include "css/CSSStyleRule.h"
#include "css/CSSStyleSheet.h"
#include "css/StyleSheetList.h"
#include "dom/Comment.h"
#include "html/HTMLElementClasses.h"

namespace {

using namespace htmltest;

class HTMLStyleElementTest : public HTMLTest {
protected:
    void SetUp() override
    {
        // The base SetUp creates the document that addBody fills, so it must run first.
        HTMLTest::SetUp();
        body = addBody();
        html = body->parentNode();
    }
    // The text goes in before the element joins a tree, so it is complete when an insertion notice
    // arrives. Without css the element has no children.
    CountedPtr<HTMLStyleElement> style(bool createdByParser, const char* css = nullptr)
    {
        CountedPtr<Element> made = document->createElement(domtest::htmlName("style"), createdByParser);
        if (css)
            made->parserAddChild(text(css));
        return static_cast<HTMLStyleElement*>(made.get());
    }
    // Inserts with the notifications appendChild leaves out.
    void insert(Node* parent, CountedPtr<Node> child, Node* before = nullptr)
    {
        // A span takes the position first and replaceChild then swaps the child in, which is what
        // delivers the notification. A null before puts it last among the parent's children.
        CountedPtr<HTMLElement> placeholder = make("span");
        ExceptionCode ec = 0;
        parent->insertBefore(placeholder, before, ec);
        ASSERT_EQ(ec, 0);
        parent->replaceChild(child, placeholder.get(), ec);
        ASSERT_EQ(ec, 0);
    }
    // Sheet parses since the last call.
    unsigned parses()
    {
        // Counts from the previous mark, then moves the mark to the current total: two calls with
        // no parse between them give the count and then 0.
        unsigned count = CSSParser::entryCallCount() - m_parsesSeen;
        m_parsesSeen = CSSParser::entryCallCount();
        return count;
    }
    // Starts at the counter's present value, because the counter is a running total and would
    // otherwise include parses made before this fixture existed.
    unsigned m_parsesSeen = CSSParser::entryCallCount();

    // Plain pointers to elements held by the document's tree; do not use them once a test has
    // released the document.
    HTMLElement* body = nullptr;
    Node* html = nullptr;
};

TEST_F(HTMLStyleElementTest, AParsedElementParsesNothingItself)
{
    CountedPtr<HTMLStyleElement> element = style(true, "p { color: red }");
    // Discards parses made while building, so the next count covers only the insertion and the end
    // of parsing.
    parses();
    html->parserAddChild(element);
    element->finishParsingChildren();
    EXPECT_EQ(parses(), 0u);
    ASSERT_EQ(document->styleSheetNodes().size(), 1u);
    ASSERT_TRUE(element->sheet());
    EXPECT_EQ(parses(), 1u);  // the empty sheet, from no text
    EXPECT_EQ(element->sheet()->ownerNode(), element.get());
    EXPECT_TRUE(element->sheet()->href().isNull());
    EXPECT_TRUE(element->sheet()->charset().isNull());
    // Only now is the element's own text parsed, by the document.
    document->styleSheetsChanged();
    EXPECT_EQ(parses(), 1u);
    EXPECT_EQ(document->styleSheets()->length(), 1u);
}

TEST_F(HTMLStyleElementTest, AScriptMadeElementParsesWhenInserted)
{
    CountedPtr<HTMLStyleElement> element = style(false, "p { color: red }");
    parses();
    insert(body, element);
    EXPECT_EQ(parses(), 1u);
    CSSStyleSheet* made = element->sheet();
    ASSERT_TRUE(made);
    // Reading a sheet that already exists costs no parse, unlike the first sheet() call on a
    // parsed element.
    EXPECT_EQ(parses(), 0u);

    // appendChild alone sends no insertion notification: nothing parses, though the element is
    // one of the document's style elements, being in its tree.
    CountedPtr<HTMLStyleElement> appended = style(false, "p { color: red }");
    ExceptionCode ec = 0;
    body->appendChild(appended, ec);
    EXPECT_EQ(parses(), 0u);
    EXPECT_EQ(document->styleSheetNodes().size(), 2u);
    EXPECT_EQ(parses(), 0u);
    // Text changes do not rebuild the sheet.
    element->appendChild(text("q {}"), ec);
    EXPECT_EQ(element->sheet(), made);
    EXPECT_EQ(parses(), 0u);
}

TEST_F(HTMLStyleElementTest, SheetTextTakesTextCDATAAndComments)
{
    CountedPtr<HTMLStyleElement> element = style(false);
    // No children gives an empty string, not a null one, since utf8 would show "(null)".
    EXPECT_EQ(utf8(StyleElement::sheetText(element.get())), "");
    element->parserAddChild(text("a{} "));
    // Comment text is part of the sheet text, whereas a script element's text leaves comments out.
    element->parserAddChild(document->createComment("b{} "));
    element->parserAddChild(CDATASection::create(document.get(), "c{}"));
    EXPECT_EQ(utf8(StyleElement::sheetText(element.get())), "a{} b{} c{}");
}

TEST_F(HTMLStyleElementTest, StrictParsingFollowsTheParseMode)
{
    for (int mode : { Document::Compat, Document::AlmostStrict, Document::Strict }) {
        // Set before the insertion, because the element parses at that moment and takes its
        // strictness from the current mode. AlmostStrict counts as strict; only Compat does not.
        document->setParseMode(mode);
        CountedPtr<HTMLStyleElement> element = style(false, "p {}");
        insert(body, element);
        ASSERT_TRUE(element->sheet());
        EXPECT_EQ(element->sheet()->useStrictParsingFlag(), mode != Document::Compat) << mode;
    }
}

TEST_F(HTMLStyleElementTest, TypeDecidesAndMediaDoesNot)
{
    struct Case {
        const char* type;
        const char* media;
        bool sheet;
    };
    // The type is compared without regard to case and an empty one is accepted, while text/plain
    // prevents a sheet. A print medium still gets its sheet.
    for (const Case& c : { Case{ "TEXT/CSS", nullptr, true }, Case{ "", nullptr, true }, Case{ "text/plain", nullptr, false },
                           Case{ nullptr, "print", true } }) {
        CountedPtr<HTMLStyleElement> element = style(false, "p {}");
        // Null leaves the attribute unset, which is a different case from the row with an empty
        // type.
        if (c.type)
            element->setType(c.type);
        if (c.media)
            element->setMedia(c.media);
        insert(body, element);
        EXPECT_EQ(element->sheet() != nullptr, c.sheet) << (c.type ? c.type : c.media);
    }
}

TEST_F(HTMLStyleElementTest, CandidatesStayInDocumentOrder)
{
    // Insertion order is late, early, last, but the expected list is early, late, last: position
    // in the tree decides.
    CountedPtr<HTMLStyleElement> late = style(false);
    insert(body, late);
    CountedPtr<HTMLStyleElement> early = style(false);
    insert(body, early, late.get());
    CountedPtr<HTMLStyleElement> last = style(false);
    insert(body, last);
    const Vector<Node*>& nodes = document->styleSheetNodes();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0], early.get());
    EXPECT_EQ(nodes[1], late.get());
    EXPECT_EQ(nodes[2], last.get());
    ExceptionCode ec = 0;
    body->removeChild(late.get(), ec);
    EXPECT_EQ(document->styleSheetNodes().size(), 2u);
    // Leaving the document ends the candidacy but does not take the sheet from the element.
    EXPECT_TRUE(late->sheet());
}

TEST_F(HTMLStyleElementTest, AKeptSheetLosesItsOwnerWithTheElement)
{
    CountedPtr<CSSStyleSheet> kept;
    {
        CountedPtr<HTMLStyleElement> element = style(false, "p {}");
        insert(body, element);
        // This counted reference lets the sheet outlive the element, whose last references go with
        // removeChild and the end of the block.
        kept = element->sheet();
        ExceptionCode ec = 0;
        body->removeChild(element.get(), ec);
    }
    ASSERT_TRUE(kept);
    // The sheet's way back to its element and document must be cleared, or it would point at a
    // destroyed element.
    EXPECT_EQ(kept->ownerNode(), nullptr);
    EXPECT_EQ(kept->document(), nullptr);

    CountedPtr<HTMLStyleElement> element = style(false, "p {}");
    insert(body, element);
    CountedPtr<CSSStyleSheet> replaced = element->sheet();
    ExceptionCode ec = 0;
    body->removeChild(element.get(), ec);
    insert(body, element);
    // Inserting the same element again makes a new sheet. The old one is still held, so the two
    // addresses cannot coincide, and it no longer names the element as owner.
    EXPECT_NE(element->sheet(), replaced.get());
    EXPECT_EQ(replaced->ownerNode(), nullptr);
}

TEST_F(HTMLStyleElementTest, AnElementNotifiedOutsideTheDocumentIsNoCandidate)
{
    {
        CountedPtr<HTMLStyleElement> detached = style(false);
        // The node binding notifies an appended style element even under a detached parent.
        detached->insertedIntoDocument();
        EXPECT_EQ(document->styleSheetNodes().size(), 0u);
        EXPECT_FALSE(detached->inDocument());
    }
    // Repeated after the element is gone, so that an entry left behind for it would show.
    EXPECT_EQ(document->styleSheetNodes().size(), 0u);
}

// The binding's repeated notice of an append keeps a sheet only while it holds just the rules
// its element's own parse of the text gives; otherwise it parses the text into a new sheet.
TEST_F(HTMLStyleElementTest, ANoticeAgainKeepsOnlyASheetHoldingJustItsText)
{
    struct Case {
        const char* name;
        const char* css;
        std::function<void(HTMLStyleElement*, CSSStyleSheet*)> change;
        // Parses expected on the next notice: 0 means the sheet is kept, 1 that a new one replaces
        // it.
        unsigned parses;
    };
    auto firstRule = [](CSSStyleSheet* sheet) { return sheet->item(0); };
    // Shared by reference with the change functions and reset for each case, so it must be
    // declared before the table and outlive it.
    ExceptionCode ec = 0;
    // In the first two rows the sheet still matches its text, so the notice costs nothing. In the
    // others the text or the rules changed after the element's own parse, and even an edit inside
    // a media rule is enough for a new sheet.
    const Case cases[] = {
        { "unchanged", "a { color: red }", [](HTMLStyleElement*, CSSStyleSheet*) {}, 0 },
        { "rebuilt from the same text", "a { color: red }",
          [this](HTMLStyleElement*, CSSStyleSheet*) { document->styleSheetsChanged(); }, 0 },
        { "rebuilt from a new text", "a { color: red }",
          [&](HTMLStyleElement* element, CSSStyleSheet*) {
              element->appendChild(text("b { color: blue }"), ec);
              document->styleSheetsChanged();
          }, 1 },
        { "inserted rule", "a { color: red }",
          [&](HTMLStyleElement*, CSSStyleSheet* sheet) { sheet->insertRule("i { color: red }", 0, ec); }, 1 },
        { "deleted rule", "a { color: red }",
          [&](HTMLStyleElement*, CSSStyleSheet* sheet) { sheet->deleteRule(0, ec); }, 1 },
        { "declaration", "a { color: red }",
          [&](HTMLStyleElement*, CSSStyleSheet* sheet) {
              // The cast depends on the row's css: its first rule is a plain style rule here, and
              // a media rule in the nested case.
              static_cast<CSSStyleRule*>(firstRule(sheet))->declaration()->setProperty("color", "blue", "", ec);
          }, 1 },
        { "declaration text", "a { color: red }",
          [&](HTMLStyleElement*, CSSStyleSheet* sheet) {
              static_cast<CSSStyleRule*>(firstRule(sheet))->declaration()->setCssText("color: blue", ec);
          }, 1 },
        { "nested rule", "@media print { a { color: red } }",
          [&](HTMLStyleElement*, CSSStyleSheet* sheet) {
              static_cast<CSSMediaRule*>(firstRule(sheet))->deleteRule(0, ec);
          }, 1 },
    };
    for (const Case& c : cases) {
        ec = 0;
        CountedPtr<HTMLStyleElement> element = style(false, c.css);
        insert(body, element);
        // Holding the sheet keeps its address from being reused, so the pointer comparison below
        // really tells kept from replaced.
        CountedPtr<CSSStyleSheet> made = element->sheet();
        ASSERT_TRUE(made) << c.name;
        c.change(element.get(), made.get());
        // If the change failed, the row would be testing an unmodified sheet.
        EXPECT_EQ(ec, 0) << c.name;
        // Drops the parses of the insertion and of the change, which may include a document-wide
        // rebuild covering elements left in the body by earlier rows.
        parses();
        element->insertedIntoDocument();
        EXPECT_EQ(parses(), c.parses) << c.name;
        EXPECT_EQ(element->sheet() == made.get(), c.parses == 0) << c.name;
        // A sheet made anew holds just its text: a further notice keeps it.
        element->insertedIntoDocument();
        EXPECT_EQ(parses(), 0u) << c.name;
    }
}

// In quirks mode the document parses a parsed element's text strictly, the element does not: the
// sheet the document filled is made anew on the element's next notice.
TEST_F(HTMLStyleElementTest, ANoticeAgainParsesAsTheElementDoes)
{
    document->setParseMode(Document::Compat);
    // A nonzero length without a unit is accepted in quirks parsing but dropped in strict parsing,
    // so the two modes give different rules for this text.
    CountedPtr<HTMLStyleElement> element = style(true, "p { width: 10 }");
    body->parserAddChild(element);
    element->finishParsingChildren();
    document->styleSheetsChanged();
    ASSERT_TRUE(element->sheet()->useStrictParsingFlag());
    parses();
    element->insertedIntoDocument();
    EXPECT_EQ(parses(), 1u);
    // The new sheet follows the element's own reading of Compat mode, not the strict one the
    // document had used.
    EXPECT_FALSE(element->sheet()->useStrictParsingFlag());
}

TEST_F(HTMLStyleElementTest, AReleasedDocumentWithHeldStyleElements)
{
    CountedPtr<HTMLStyleElement> held = style(true, "p {}");
    html->parserAddChild(held);
    CountedPtr<HTMLStyleElement> other = style(true, "q {}");
    html->parserAddChild(other);
    // From here only the tree holds this element, while held also has a reference from the test.
    other = nullptr;
    CountedPtr<CSSStyleSheet> sheet = held->sheet();
    document = nullptr;
    // The fixture's reference is gone, yet the document is still reachable through held. Its
    // candidate list must already be empty although one listed element is alive.
    EXPECT_TRUE(held->document()->styleSheetNodes().isEmpty());
    held = nullptr;
    // The sheet outlives its element here, so its owner must have been cleared.
    EXPECT_EQ(sheet->ownerNode(), nullptr);
}

}  // namespace

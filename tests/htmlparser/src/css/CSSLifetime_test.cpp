/*
 * Takes style sheets, rules, declarations and documents apart in different orders while a test
 * still holds one of the pieces. The pieces point back to their parents without keeping them
 * alive, so each parent must clear those links when it dies, and the survivor must then answer
 * with null and still accept calls. The last test covers how inline style is set up and that
 * writing to it parses nothing.
 */
#include "css/CSSMediaRule.h"
#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSNames.h"
#include "css/CSSParser.h"
#include "css/CSSRuleList.h"
#include "css/CSSStyleRule.h"
#include "css/MediaList.h"
#include "css/StyleSheetList.h"
#include "dom/Text.h"
#include "tests/htmlparser/src/css/CSSObjectModelSupport.h"

namespace {

using csstest::text;

class CSSLifetimeTest : public csstest::ObjectModelTest {
protected:
    void SetUp() override
    {
        document = domtest::TestHTMLDocument::create();
        // Gives the document a base URL, so that a null one later can only mean that the link to
        // the document is gone.
        document->setURL(ParsedURL("http://host/page.html"));
        owner = domtest::element(document.get(), "div");
    }

    CountedPtr<CSSStyleSheet> makeSheet() { return CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String()); }

    // A media rule in the sheet, holding one rule that names the sheet, as the parser files them.
    static CountedPtr<CSSMediaRule> addMediaRule(CSSStyleSheet* sheet, CountedPtr<CSSStyleRule>& nested)
    {
        CountedPtr<CSSMediaRule> media = CSSMediaRule::create(sheet, MediaList::create(), CSSRuleList::create());
        // The nested rule names the sheet as its parent, not the media rule, so a sheet that dies
        // has to reach rules inside its media rules too.
        nested = CSSStyleRule::create(sheet, 0);
        nested->setDeclaration(CSSMutableStyleDeclaration::create(nested.get(), nullptr, 0));
        media->cssRules()->append(nested);
        sheet->append(media);
        return media;
    }

    CountedPtr<Document> document;
    // Declared after the document, so the element is released before it.
    CountedPtr<Element> owner;
};

TEST_F(CSSLifetimeTest, NestedRuleOutlivesItsSheet)
{
    CountedPtr<CSSStyleSheet> sheet = makeSheet();
    CountedPtr<CSSStyleRule> nested;
    // The returned media rule is dropped, which leaves the sheet as its only holder; both go when
    // the sheet does, and only the nested rule lives on.
    addMediaRule(sheet.get(), nested);
    CountedPtr<CSSMutableStyleDeclaration> declaration = nested->declaration();
    sheet = nullptr;
    EXPECT_EQ(nested->parentStyleSheet(), nullptr);
    EXPECT_TRUE(nested->baseURL().string().isNull());
    // Reporting a change must now get by without a sheet to tell. Dropping the rule next must
    // clear the declaration's own link to it.
    declaration->setChanged();
    nested = nullptr;
    EXPECT_EQ(declaration->parent(), nullptr);
}

TEST_F(CSSLifetimeTest, DeletedMediaRuleHeldPastItsSheet)
{
    CountedPtr<CSSStyleSheet> sheet = makeSheet();
    CountedPtr<CSSStyleRule> nested;
    CountedPtr<CSSMediaRule> media = addMediaRule(sheet.get(), nested);
    nested = nullptr;
    ExceptionCode ec = 0;
    // Deleting the media rule from the sheet clears that rule's link at once, while the rules
    // within it are not touched.
    sheet->deleteRule(0, ec);
    EXPECT_EQ(media->parentStyleSheet(), nullptr);
    // Its rules still name the sheet until the sheet dies.
    CSSRule* inner = media->cssRules()->item(0);
    EXPECT_EQ(inner->parentStyleSheet(), sheet.get());
    sheet = nullptr;
    EXPECT_EQ(inner->parentStyleSheet(), nullptr);
    // The media list is empty and the nested rule has no selector, hence the two spaces after
    // "@media" and the bare braces.
    EXPECT_EQ(text(media->cssText()), "@media  { \n   { }\n}");
    // Text that is valid in itself is refused with SYNTAX_ERR once the rule has no sheet, but
    // deleting a rule still works.
    media->insertRule("a { }", 0, ec);
    EXPECT_EQ(ec, SYNTAX_ERR);
    media->deleteRule(0, ec);
    EXPECT_EQ(media->cssRules()->length(), 0u);
}

TEST_F(CSSLifetimeTest, DocumentGoneWhileElementSheetAndInlineStyleHeld)
{
    CountedPtr<Element> element = domtest::element(document.get(), "p");
    CountedPtr<CSSStyleSheet> elementSheet = document->elementSheet();
    CountedPtr<CSSMutableStyleDeclaration> inlineStyle = element->inlineStyleDeclaration();
    CountedPtr<StyleSheetList> list = document->styleSheets();
    // An inline declaration hangs from the document's element sheet, not from its element, and
    // finds its base URL through that sheet.
    EXPECT_EQ(inlineStyle->parent(), elementSheet.get());
    EXPECT_EQ(text(inlineStyle->baseURL().string()), "http://host/page.html");
    element = nullptr;
    owner = nullptr;
    document = nullptr;
    EXPECT_EQ(elementSheet->document(), nullptr);
    EXPECT_EQ(elementSheet->ownerNode(), nullptr);
    EXPECT_EQ(list->document(), nullptr);
    EXPECT_TRUE(elementSheet->baseURL().string().isNull());
    ExceptionCode ec = 0;
    // Unlike the media rule above, a sheet that has lost its document still takes new rules
    // without an error.
    elementSheet->insertRule("a { }", 0, ec);
    EXPECT_EQ(ec, 0);
    inlineStyle->setChanged();
    EXPECT_TRUE(inlineStyle->baseURL().string().isNull());
    // This was the last reference to the sheet, so the declaration must lose its parent now.
    elementSheet = nullptr;
    EXPECT_EQ(inlineStyle->parent(), nullptr);
}

TEST_F(CSSLifetimeTest, StyleElementSheetHeldPastItsElement)
{
    CountedPtr<csstest::TestStyleElement> style = csstest::TestStyleElement::create(document.get());
    CountedPtr<CSSStyleSheet> sheet = style->sheet();
    EXPECT_EQ(sheet->ownerNode(), style.get());
    // The sheet outlives the style element that made it, and has to forget its owner node and the
    // base URL with it.
    style = nullptr;
    EXPECT_EQ(sheet->ownerNode(), nullptr);
    ExceptionCode ec = 0;
    sheet->insertRule("a { }", 0, ec);
    EXPECT_TRUE(sheet->baseURL().string().isNull());
}

TEST_F(CSSLifetimeTest, InlineStyle)
{
    ExceptionCode ec = 0;
    // Compat mode must leave strict parsing off; the element made after the switch to Strict below
    // has it on.
    document->setParseMode(Document::Compat);
    CountedPtr<Element> quirks = domtest::element(document.get(), "p");
    CSSMutableStyleDeclaration* style = quirks->inlineStyleDeclaration();
    // The declaration is made once for an element, and later calls return the same object.
    EXPECT_EQ(quirks->inlineStyleDeclaration(), style);
    EXPECT_EQ(style->parent(), document->elementSheet());
    EXPECT_TRUE(style->isInlineStyle());
    EXPECT_EQ(text(style->keptText()), "");
    EXPECT_EQ(text(document->elementSheet()->href()), text(document->baseURI().string()));
    EXPECT_TRUE(document->elementSheet()->sheetBaseURL().string().isNull());
    EXPECT_FALSE(style->useStrictParsingFlag());
    document->setParseMode(Document::Strict);
    EXPECT_TRUE(domtest::element(document.get(), "p")->inlineStyleDeclaration()->useStrictParsingFlag());
    // An element without a namespace does not take the strict flag, even though the document is in
    // Strict mode by now.
    CountedPtr<Element> plain = Element::create(QualifiedName(nullInterned, InternedString("x"), nullInterned), document.get());
    EXPECT_FALSE(plain->inlineStyleDeclaration()->useStrictParsingFlag());

    // Style writes never rebuild the document's sheets.
    CountedPtr<csstest::TestStyleElement> styleElement = csstest::TestStyleElement::create(document.get());
    styleElement->appendChild(document->createTextNode("a { }"), ec);
    document->appendChild(styleElement, ec);
    // Counted after the style element is in the document, so any parsing of its own text is left
    // out and only the two style writes are measured.
    unsigned calls = CSSParser::entryCallCount();
    style->setChanged();
    style->removeProperty(CSSPropertyColor, ec);
    EXPECT_EQ(CSSParser::entryCallCount(), calls);
}

}  // namespace

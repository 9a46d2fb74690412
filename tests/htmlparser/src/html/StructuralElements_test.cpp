/*
 * Exercises the element classes for head, title, canvas, iframe and body by calling their C++
 * interface directly, with no parser involved. Each test builds elements through the helpers of
 * the test support, adds them to the fixture's document where the behaviour depends on being
 * there, and compares what the element or the document then reports. The title and iframe tests
 * depend on their order of steps, since a later expectation rests on what an earlier step left in
 * the document.
 */
#include "HTMLTestSupport.h"
#include "dom/Comment.h"
#include "html/HTMLElementClasses.h"

namespace {

using namespace htmltest;

class StructuralElementsTest : public HTMLTest {
protected:
    CountedPtr<HTMLTitleElement> title(const char* data)
    {
        // A null argument leaves the title with no child at all. Otherwise its text is in place
        // before the title has a parent, so inserting it later shows the effect of insertion
        // alone.
        CountedPtr<HTMLTitleElement> made = makeAs<HTMLTitleElement>("title");
        if (data)
            made->parserAddChild(text(data));
        return made;
    }
};

TEST_F(StructuralElementsTest, HeadChildren)
{
    CountedPtr<HTMLElement> head = make("head");
    for (const char* tag : { "title", "meta", "link", "script", "style", "base", "isindex", "noscript" })
        EXPECT_TRUE(head->childAllowed(make(tag).get())) << tag;
    // White space alone is let in, while " x " is refused: one other character is enough.
    EXPECT_TRUE(head->childAllowed(text(" \n\t").get()));
    EXPECT_FALSE(head->childAllowed(make("div").get()));
    EXPECT_FALSE(head->childAllowed(text(" x ").get()));
    EXPECT_EQ(head->endTagRequirement(), HTMLElement::EndTagOptional);
    EXPECT_EQ(head->tagPriority(), 10);
}

TEST_F(StructuralElementsTest, TitleTextOverItsChildren)
{
    CountedPtr<HTMLTitleElement> element = title(nullptr);
    EXPECT_EQ(utf8(element->text()), "");
    element->parserAddChild(text("a"));
    // Placed between the two texts, the comment must neither add its data nor end the joining,
    // hence "ab". The CDATA section counts as text.
    element->parserAddChild(document->createComment("c"));
    element->parserAddChild(CDATASection::create(document.get(), "b"));
    EXPECT_EQ(utf8(element->text()), "ab");
    EXPECT_FALSE(element->childAllowed(make("b").get()));
}

TEST_F(StructuralElementsTest, TitleSetsTheDocumentTitleWhileInTheDocument)
{
    HTMLElement* body = addBody();
    Node* html = body->parentNode();
    CountedPtr<HTMLTitleElement> element = title("first");
    html->parserAddChild(element);
    EXPECT_EQ(utf8(document->title()), "first");
    ExceptionCode ec = 0;
    // A child change in a title already in effect gives the document the whole joined text, not
    // just the new piece.
    element->appendChild(text(" second"), ec);
    EXPECT_EQ(utf8(document->title()), "first second");

    // appendChild sends no insertion notification: the title does not take effect there.
    CountedPtr<HTMLTitleElement> appended = title("appended");
    html->appendChild(appended, ec);
    EXPECT_EQ(utf8(document->title()), "first second");
    CountedPtr<HTMLTitleElement> replacing = title("replacing");
    html->replaceChild(replacing, appended.get(), ec);
    ASSERT_EQ(ec, 0);
    EXPECT_EQ(utf8(document->title()), "replacing");

    // Outside the document, text changes leave the document's title alone.
    html->removeChild(replacing.get(), ec);
    // The local pointer keeps the element alive after its removal. The document keeps "replacing"
    // and does not fall back to the first title, which is still under html.
    replacing->appendChild(text("!"), ec);
    EXPECT_EQ(utf8(document->title()), "replacing");
}

TEST_F(StructuralElementsTest, CanvasContextForExactly2d)
{
    CountedPtr<HTMLCanvasElement> made = makeAs<HTMLCanvasElement>("canvas");
    HTMLCanvasElement* canvas = made.get();
    // The match is exact: another case, a trailing space, an empty and a null string all give no
    // context.
    for (const String& type : { String("2D"), String("3d"), String("2d "), String(""), String() })
        EXPECT_EQ(canvas->getContext(type), nullptr);
    CanvasRenderingContext2D* context = canvas->getContext("2d");
    ASSERT_TRUE(context);
    EXPECT_EQ(canvas->getContext("2d"), context);
    EXPECT_EQ(context->canvas(), canvas);
    EXPECT_EQ(context->lineWidth(), 1.0f);  // the initial state
}

TEST_F(StructuralElementsTest, IFrameSizesAndFrameName)
{
    CountedPtr<HTMLIFrameElement> made = makeAs<HTMLIFrameElement>("iframe");
    HTMLIFrameElement* iframe = made.get();
    EXPECT_TRUE(iframe->width().isNull());
    // Values come back as written, with no trimming or number parsing: " 30 " keeps its spaces.
    for (const char* value : { "100%", "", " 30 " }) {
        setAttribute(iframe, HTMLNames::widthAttr(), value);
        setAttribute(iframe, HTMLNames::heightAttr(), value);
        EXPECT_EQ(utf8(iframe->width()), value);
        EXPECT_EQ(utf8(iframe->height()), value);
    }
    setAttribute(iframe, HTMLNames::nameAttr(), "frame1");
    HTMLElement* body = addBody();
    body->parserAddChild(made);
    // The name was set before insertion, yet it is not counted among the document's item ids.
    EXPECT_EQ(document->itemIdCount("frame1"), 0u);
    ExceptionCode ec = 0;
    body->removeChild(iframe, ec);
    EXPECT_EQ(ec, 0);
}

TEST_F(StructuralElementsTest, BodyColours)
{
    CountedPtr<HTMLBodyElement> made = makeAs<HTMLBodyElement>("body");
    HTMLBodyElement* body = made.get();
    EXPECT_TRUE(body->bgColor().isNull());
    body->setBgColor("red");
    body->setVLink("blue");
    EXPECT_EQ(utf8(body->bgColor()), "red");
    EXPECT_EQ(utf8(body->getAttributeQName(HTMLNames::vlinkAttr())), "blue");
    // A null string takes the colour away, so the getter answers null as it did before the first
    // set.
    body->setBgColor(String());
    EXPECT_TRUE(body->bgColor().isNull());
}

}  // namespace

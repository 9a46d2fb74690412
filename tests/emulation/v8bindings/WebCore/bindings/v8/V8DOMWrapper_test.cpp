// Wrapping natives in a page: the interface chosen by tag and node type, the document wrapper the
// proxy keeps, the undetectable all-elements collection and the conversions that only log.
#include <gtest/gtest.h>

#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "dom/Attr.h"
#include "dom/Comment.h"
#include "dom/Document.h"
#include "dom/DocumentFragment.h"
#include "dom/Element.h"
#include "dom/HTMLCollection.h"
#include "dom/Text.h"
#include "html/HTMLDocument.h"
#include "support/BindingsTestIsolate.h"
#include "support/PageFixture.h"

namespace WebCore {
namespace {

using bindingstest::PageTest;

// A node of a kind the DOM has no class for (processing instructions, notations); counts start at 0.
class BareNode : public Node {
public:
    // With the count at 0, the CountedPtr that takes the new node becomes its first owner.
    BareNode(Document* document, NodeType type) : Node(document, 0), m_type(type) {}
    String nodeName() const override { return "#bare"; }
    NodeType nodeType() const override { return m_type; }
    CountedPtr<Node> cloneNode(bool) override { return nullptr; }

private:
    NodeType m_type;
};

class V8DOMWrapperTest : public PageTest {
protected:
    // Gives 0 when no element could be made. No case expects 0, so such a tag fails in the caller
    // as well as here.
    WrapperType typeOfTag(const char* tag) {
        ExceptionCode code = 0;
        CountedPtr<Element> element = document->createElement(String(tag), code);
        EXPECT_EQ(code, 0) << tag;
        return element ? V8DOMWrapper::htmlElementType(element.get()) : 0;
    }
};

TEST_F(V8DOMWrapperTest, ElementsByTag) {
    // Several tags may share a type: "h1" and "h6" both give 40, and "span" falls under 16
    // together with a tag nobody knows. The stroke and shape tags count with or without the "v:"
    // prefix, and "x:stroke" gives 22 just as "v:stroke" does.
    const struct {
        const char* tag;
        WrapperType type;
    } cases[] = {
        {"body", 15},     {"xml", 17},     {"object", 18}, {"applet", 19},   {"script", 20},   {"canvas", 21},
        {"vstroke", 22},  {"v:stroke", 22}, {"v:shape", 23}, {"vshape", 23}, {"a", 24},        {"form", 25},
        {"h1", 40},       {"h6", 40},      {"img", 45},    {"ins", 56},      {"xmp", 62},      {"keygen", 64},
        {"tfoot", 69},    {"th", 70},      {"ul", 74},     {"span", 16},     {"unknown", 16},  {"x:stroke", 22},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typeOfTag(c.tag), c.type) << c.tag;
}

// Uses the plain fixture without a page, because the test stops the document side and no document
// may outlive that.
class TagTableTest : public bindingstest::BindingsTest {};

// The table goes with the document side's statics and is made again after a new start.
TEST_F(TagTableTest, IsRebuiltAfterTheDocumentSideRestarts) {
    // The first pass fills the table on a fresh start; the second looks the same tags up after a
    // stop and a start, where entries kept from the first pass would be stale.
    for (int cycle = 0; cycle < 2; ++cycle) {
        if (cycle) {
            bindingstest::stopDocumentSide();
            bindingstest::startDocumentSide();
        }
        // Made inside the loop, so the document and its elements are released before the next pass
        // stops the document side.
        CountedPtr<HTMLDocument> document = HTMLDocument::create();
        ExceptionCode code = 0;
        CountedPtr<Element> div = document->createElement(String("div"), code);
        CountedPtr<Element> textarea = document->createElement(String("textarea"), code);
        EXPECT_EQ(V8DOMWrapper::htmlElementType(div.get()), 33) << cycle;
        EXPECT_EQ(V8DOMWrapper::htmlElementType(textarea.get()), 72) << cycle;
    }
}

TEST_F(V8DOMWrapperTest, NodesByNodeType) {
    CountedPtr<Text> text = document->createTextNode("t");
    CountedPtr<Comment> comment = document->createComment("c");
    CountedPtr<DocumentFragment> fragment = document->createDocumentFragment();
    ExceptionCode code = 0;
    CountedPtr<Attr> attr = document->createAttribute("title", code);
    // Not an HTML document, so it gets type 5 where the page's document gets 11. Its "div" gets 8,
    // although the same tag in an HTML document gives 33: the owning document decides before the
    // tag does.
    CountedPtr<Document> xml = Document::create(nullptr, false);
    CountedPtr<Element> foreign = xml->createElement(String("div"), code);
    // Two node types without a class of their own must both end at the generic type 14.
    CountedPtr<Node> instruction(new BareNode(document, Node::PROCESSING_INSTRUCTION_NODE));
    CountedPtr<Node> notation(new BareNode(document, Node::NOTATION_NODE));
    const struct {
        Node* node;
        WrapperType type;
    } cases[] = {
        {text.get(), 13},     {comment.get(), 4}, {fragment.get(), 6},    {attr.get(), 1},      {document, 11},
        {xml.get(), 5},       {foreign.get(), 8}, {instruction.get(), 14}, {notation.get(), 14},
    };
    for (const auto& c : cases)
        EXPECT_EQ(V8DOMWrapper::nodeWrapperType(c.node), c.type) << c.type;
    v8::HandleScope scope(isolate);
    // Takes the whole way through toV8, so that the class name script sees is checked besides the
    // type number.
    bind("pi", toV8(isolate, instruction.get()));
    EXPECT_EQ(page("Object.prototype.toString.call(pi)"), "[object V8GenericNode]");
}

TEST_F(V8DOMWrapperTest, TheDocumentWrapperIsKeptByTheProxy) {
    v8::HandleScope scope(isolate);
    // Converting the document again must return the same object, or properties that script sets on
    // it would be lost between two reads.
    v8::Local<v8::Value> first = toV8(isolate, document);
    ASSERT_TRUE(first->IsObject());
    EXPECT_TRUE(first->StrictEquals(toV8(isolate, document)));
    EXPECT_TRUE(first->StrictEquals(proxy->documentWrapper()));
    v8::Local<v8::Object> wrapper = first.As<v8::Object>();
    // An assertion that ends the test, since reading fields 4 and 5 of an object with fewer fields
    // is a fatal error in the engine.
    ASSERT_EQ(wrapper->InternalFieldCount(), 6);
    EXPECT_TRUE(wrapper->GetInternalField(4)->IsObject());
    // Both fields must hold one and the same object, not two equal ones.
    EXPECT_TRUE(wrapper->GetInternalField(4)->StrictEquals(wrapper->GetInternalField(5)));
    EXPECT_EQ(page("document === window.document"), "true");
}

TEST_F(V8DOMWrapperTest, AllElementsCollectionsAreUndetectable) {
    v8::HandleScope scope(isolate);
    // The two paragraphs are what the expected all.length of 2 counts.
    page("document.write('<p></p><p></p>')");
    CountedPtr<HTMLCollection> all = document->all();
    CountedPtr<HTMLCollection> images = document->images();
    // Both collections are converted with the same wrapper type, so the difference in script has
    // to come from the collection itself.
    bind("all", V8DOMWrapper::convertToV8Object(isolate, WrapperTypes::HTMLCollection, all.get()));
    bind("images", V8DOMWrapper::convertToV8Object(isolate, WrapperTypes::HTMLCollection, images.get()));
    // An undetectable object reads as undefined to typeof and as false in a condition, yet its
    // properties still work. The images collection shows that ordinary collections are not
    // affected.
    EXPECT_EQ(page("[typeof all, !!all, all.length, typeof images, !!images].join()"),
              "undefined,false,2,object,true");
}

TEST_F(V8DOMWrapperTest, EventConversionsLogTheUnexpectedCall) {
    v8::HandleScope scope(isolate);
    // Called for its effect: reports gathered before this point must not show up in the exact list
    // compared below.
    takeReports();
    EXPECT_TRUE(V8DOMWrapper::convertEventToV8Object(isolate, nullptr)->IsNull());
    EXPECT_TRUE(V8DOMWrapper::convertEventTargetToV8Object(isolate, document)->StrictEquals(toV8(isolate, document)));
    EXPECT_TRUE(V8DOMWrapper::convertEventTargetToV8Object(isolate, nullptr)->IsNull());
    // One line for each of the three calls above, in call order. A null argument is logged too,
    // and logging does not change the returned value.
    EXPECT_EQ(logsAt(4), (std::vector<std::string>{
                             "======UNEXPECTED CALL: convertEventToV8Object=======",
                             "======UNEXPECTED CALL: convertEventTargetToV8Object=======",
                             "======UNEXPECTED CALL: convertEventTargetToV8Object=======",
                         }));
    // Comes after the log has been compared, so only its null result is checked here.
    EXPECT_TRUE(V8DOMWrapper::convertEventListenerToV8Object(isolate, nullptr)->IsNull());
}

}  // namespace
}  // namespace WebCore

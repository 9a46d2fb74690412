/*
 * Checks the ready-made getters, setters and methods of the binding tables by building an
 * interface from a small table and reading it from script. A wrapper made from that interface is
 * tied to a native element, and the scripts then see the element through it. A second kind of
 * instance, made by the script itself, has no native behind it and shows what the getters answer
 * then.
 */
#include <gtest/gtest.h>

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/custom/V8ReflectedAttribute.h"
#include "htmlparser/src/dom/DomStandIns.h"
#include "support/BindingsTestIsolate.h"

namespace WebCore {
namespace {

using bindingstest::BindingsTest;

// nodeValue and nodeValueText read the same native member, which is a null string for an element.
// They differ only in how null reaches the script: as null or as ''.
constexpr AttributeRow kElementRows[] = {
    {"nodeName", stringGetter<Node, WrapperTypes::Node, &Node::nodeName, NullStringAs::null>, nullptr, 0, 0, 0, 0},
    {"nodeValue", stringGetter<Node, WrapperTypes::Node, &Node::nodeValue, NullStringAs::null>, nullptr, 0, 0, 0, 0},
    {"nodeValueText", stringGetter<Node, WrapperTypes::Node, &Node::nodeValue, NullStringAs::emptyString>, nullptr, 0,
     0, 0, 0},
    reflectedAttribute<HTMLNames::classAttr>("className"),
    {"offsetTop", fixedValueGetter<FixedValue::zero>, nullptr, 0, 0, 0, 0},
};
constexpr MethodRow kElementMethods[] = {
    {"isAlive", fixedResultMethod<FixedValue::trueValue>, kDontDelete, {}},
};
constexpr WrapperDescriptor kElementProbe = {WrapperTypes::HTMLElement, "ElementProbe", 0, 3, WrapperMapKind::node,
                                             nullptr, kElementRows, kElementMethods, {}, nullptr};

class BindingAdaptersTest : public BindingsTest {
protected:
    void SetUp() override {
        BindingsTest::SetUp();
        document = domtest::TestHTMLDocument::create();
        element = domtest::element(document.get(), "div");
    }
    // Drops the element and the document before the base class tears down, the reverse of SetUp.
    void TearDown() override {
        element = nullptr;
        document = nullptr;
        BindingsTest::TearDown();
    }
    CountedPtr<Document> document;
    CountedPtr<Element> element;
};

TEST_F(BindingAdaptersTest, RowShapesReadAndWriteTheirNative) {
    v8::Local<v8::Context> current = context.Get(isolate);
    v8::Local<v8::Function> probe = buildInterfaceTemplate(isolate, kElementProbe)->GetFunction(current).ToLocalChecked();
    v8::Local<v8::Object> wrapper = probe->NewInstance(current).ToLocalChecked();
    // Until this call the wrapper is a bare instance without a native. The fixture's element
    // member keeps the element alive while the scripts use it.
    setDOMWrapper(wrapper, WrapperTypes::Node, element.get());
    current->Global()->Set(current, v8::String::NewFromUtf8Literal(isolate, "e"), wrapper).Check();
    current->Global()->Set(current, v8::String::NewFromUtf8Literal(isolate, "Probe"), probe).Check();

    struct Case {
        const char* script;
        const char* expected;
    };
    // The cases share one element and run in order. Assigning null to className reads back as '',
    // and 'wide' is the last value written, which the check after the loop relies on.
    const Case cases[] = {
        {"e.nodeName", "div"},
        {"e.nodeValue === null", "true"},
        {"e.nodeValueText === ''", "true"},
        {"e.className === ''", "true"},
        {"e.className = 'x'; e.className = null; e.className === ''", "true"},
        {"e.className = 'wide'; e.className", "wide"},
        {"e.offsetTop", "0"},
        {"e.isAlive()", "true"},
        {"new Probe().className === undefined && new Probe().nodeName === undefined", "true"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.script), c.expected) << c.script;
    // Reads the attribute from the native element, so the setter is shown to have written through
    // and not just changed the wrapper.
    EXPECT_EQ(domtest::utf8(element->getAttribute("class")), "wide");
}

}  // namespace
}  // namespace WebCore

/*
 * Checks how native interface descriptions become script constructors, prototypes and instances.
 * Most tests take built-in templates by type number and run short scripts against the installed
 * constructors. The others build a small probe description whose rows, methods and named handler
 * are defined here, then attach a real image to one instance, so that instances with and without a
 * native object can be compared. The probe has to be bound before a script names it, and the
 * handler's counters are shared by the process and must be cleared before use. The last test runs
 * outside the fixture, because it creates and disposes of its own isolates.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "platform/buffers/ImageData.h"
#include "support/BindingsTestIsolate.h"

namespace WebCore {
namespace {

using bindingstest::BindingsTest;

// The value is set before the throw on purpose: if the guard let the script continue, the test
// would see 7 instead of an ended script.
void throwingGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    info.GetReturnValue().Set(7);
    throw std::runtime_error("from the native side");
}

void throwingMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    info.GetReturnValue().Set(7);
    throw std::runtime_error("from the native side");
}

// Shows what the argument check passed on. An argument that does not fit the declared type arrives
// as undefined, the same as a missing one.
void firstArgumentIsUndefined(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    info.GetReturnValue().Set(args[0]->IsUndefined());
}

// Plain globals, because the engine calls the handler as a bare function that has no access to the
// fixture.
int namedCalls = 0;
int symbolKeys = 0;
// Sets no return value, so the engine goes on with the ordinary lookup and the probe's other
// properties still read normally.
void countingNamedGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>&) {
    ++namedCalls;
    if (name->IsSymbol())
        ++symbolKeys;
}

constexpr WrapperType kImageDataArgument[] = {WrapperTypes::ImageData};

// The last column decides where a row lands: 0 puts width, broken and fixed on each instance, 1
// puts height on the prototype. The property name checks below depend on this split.
constexpr AttributeRow kProbeRows[] = {
    {"width", intGetter<ImageData, WrapperTypes::ImageData, &ImageData::width>, nullptr, 0, 0, 0, 0},
    {"height", intGetter<ImageData, WrapperTypes::ImageData, &ImageData::height>, nullptr, 0, 0, 0, 1},
    {"broken", throwingGetter, nullptr, 0, 0, 0, 0},
    {"fixed", fixedValueGetter<FixedValue::emptyString>, ignoringStringSetter, 0, 0, 0, 0},
};
// Only take declares an argument type, so its first argument is checked before the callback runs;
// fail takes whatever it gets.
constexpr MethodRow kProbeMethods[] = {
    {"take", firstArgumentIsUndefined, kDontDelete, kImageDataArgument},
    {"fail", throwingMethod, kDontDelete, {}},
};
constexpr TemplateAddition kCountingAddition = {
    0, false, false, {countingNamedGetter, nullptr, nullptr, 0}, {nullptr, nullptr, nullptr, 0}, nullptr, {}};

// Borrows the image wrapper type under another class name, so the ordinary image getters can read
// an instance once a native image is attached to it.
constexpr WrapperDescriptor kProbe = {WrapperTypes::ImageData, "Probe", 0, 2, WrapperMapKind::domObject, nullptr,
                                      kProbeRows, kProbeMethods, {}, &kCountingAddition};

class InterfaceTemplatesTest : public BindingsTest {
protected:
    void SetUp() override {
        BindingsTest::SetUp();
        installConstructors();
    }
    // Makes two kinds of instance possible: the global wrapper has a 3 by 5 image attached,
    // whereas an object a script makes with new Probe() has none. The native image is also kept in
    // the fixture's own member, so the fixture holds it as well as the wrapper.
    void bindProbe() {
        v8::Local<v8::Context> current = context.Get(isolate);
        v8::Local<v8::Function> probe = buildInterfaceTemplate(isolate, kProbe)->GetFunction(current).ToLocalChecked();
        current->Global()->Set(current, v8::String::NewFromUtf8Literal(isolate, "Probe"), probe).Check();
        v8::Local<v8::Object> wrapper = probe->NewInstance(current).ToLocalChecked();
        image = ImageData::create(3, 5);
        setDOMWrapper(wrapper, WrapperTypes::ImageData, image.get());
        current->Global()->Set(current, v8::String::NewFromUtf8Literal(isolate, "wrapper"), wrapper).Check();
    }
    CountedPtr<ImageData> image;
};

// Handles are compared with ==, which asks whether they refer to the same template object and not
// whether two templates look alike. Types 30 and 16 share one template.
TEST_F(InterfaceTemplatesTest, SameTemplateTwiceInOneGeneration) {
    for (WrapperType type : {1, 12, 16, 30, 95, 99, 126})
        EXPECT_TRUE(V8DOMWrapper::getTemplate(isolate, type) == V8DOMWrapper::getTemplate(isolate, type)) << type;
    EXPECT_TRUE(V8DOMWrapper::getTemplate(isolate, 30) == V8DOMWrapper::getTemplate(isolate, 16));
}

// These numbers have no interface behind them. The answer is an empty handle, so a caller has to
// test for that before using it.
TEST_F(InterfaceTemplatesTest, ReservedTypesGiveAnEmptyTemplate) {
    for (WrapperType type : {0, 114, 115, 116, 127})
        EXPECT_TRUE(V8DOMWrapper::getTemplate(isolate, type).IsEmpty()) << type;
}

struct ScriptCase {
    const char* script;
    const char* expected;
};

// Constants are read-only and can be reached from the constructor, the prototype and, through it,
// an instance. SHOW_ALL has all 32 bits set and is read as a signed number, which gives -1. The
// row that replaces Function.prototype.toString changes the context for whatever runs after it, so
// it has to stay last; it also shows that a constructor's text comes from the current function and
// not from a saved one.
TEST_F(InterfaceTemplatesTest, ConstantsClassNamesAndPrototypes) {
    const ScriptCase cases[] = {
        {"Node.ELEMENT_NODE", "1"},
        {"Node.ELEMENT_NODE = 5; Node.ELEMENT_NODE", "1"},
        {"new Node().ELEMENT_NODE", "1"},
        {"Node.prototype.DOCUMENT_POSITION_IMPLEMENTATION_SPECIFIC", "32"},
        {"NodeFilter.SHOW_ALL", "-1"},
        {"CSSRule.WEBKIT_KEYFRAME_RULE", "9"},
        {"Event.CHANGE", "32768"},
        {"EventException.UNSPECIFIED_EVENT_TYPE_ERR", "0"},
        {"Object.getPrototypeOf(Node) === Object.prototype", "true"},
        {"Object.prototype.toString.call(new Node())", "[object Node]"},
        {"Object.prototype.toString.call(new HTMLDocument())", "[object HTMLDocument]"},
        {"new Text() instanceof CharacterData && new Text() instanceof Node", "true"},
        {"new CSSStyleRule() instanceof CSSRule", "true"},
        {"new HTMLBodyElement() instanceof HTMLElement && new HTMLBodyElement() instanceof V8GenericNode", "true"},
        {"try { new HTMLElement(); 'made' } catch (e) { e.name + ': ' + e.message }",
         "ReferenceError: HTMLElement constructor associated frame is unavailable"},
        {"String(HTMLElement)", "function HTMLElement() { [native code] }"},
        {"Function.prototype.toString = function() { return 'replaced'; }; String(HTMLElement)", "replaced"},
    };
    for (const ScriptCase& c : cases)
        EXPECT_EQ(run(c.script), c.expected) << c.script;
}

// The object prototype is stored under a private key on the global, and the constructor's own
// prototype must be that very object. A reserved type gives an empty result here too.
TEST_F(InterfaceTemplatesTest, ConstructorForContextStartsAtTheKeptObjectPrototype) {
    v8::Local<v8::Context> current = context.Get(isolate);
    v8::Local<v8::Value> objectPrototype = eval("Object.prototype");
    current->Global()->SetPrivate(current, V8HiddenPropertyName::objectPrototype(isolate), objectPrototype).Check();
    v8::Local<v8::Function> text = V8DOMWrapper::getConstructorForContext(current, 13).ToLocalChecked();
    EXPECT_TRUE(text->GetPrototype() == objectPrototype);
    EXPECT_TRUE(V8DOMWrapper::getConstructorForContext(current, 115).IsEmpty());
}

// With a number in place of the function there is nothing to call; the result is empty text, not
// an exception.
TEST_F(InterfaceTemplatesTest, ConstructorToStringIsEmptyWhenFunctionToStringIsGone) {
    EXPECT_EQ(run("Function.prototype.toString = 5; HTMLElement.toString()"), "");
}

// The all collection is undetectable: typeof says undefined, it is false in a condition and
// loosely equal to undefined, yet it is a real object that passes instanceof. This one has no
// native collection attached, so calling or indexing it gives undefined.
TEST_F(InterfaceTemplatesTest, UndetectableCollectionAndLocationAccessors) {
    v8::Local<v8::Context> current = context.Get(isolate);
    v8::Local<v8::Object> all =
        V8DOMWrapper::getTemplate(isolate, 95)->GetFunction(current).ToLocalChecked()->NewInstance(current).ToLocalChecked();
    current->Global()->Set(current, v8::String::NewFromUtf8Literal(isolate, "all"), all).Check();
    EXPECT_EQ(run("typeof all"), "undefined");
    EXPECT_EQ(run("all ? 'yes' : 'no'"), "no");
    EXPECT_EQ(run("all == undefined"), "true");
    EXPECT_EQ(run("all instanceof HTMLCollection"), "true");
    EXPECT_EQ(run("all(0) === undefined && all[0] === undefined"), "true");

    EXPECT_EQ(run("var l = new Location(); 'reload' in l && 'assign' in l"), "true");
    EXPECT_EQ(run("var d = Object.getOwnPropertyDescriptor(l, 'reload'); d.writable + ',' + d.configurable"),
              "false,false");
    // A location without frame is refused by its access check; only the two accessors still read.
    EXPECT_EQ(run("typeof l.assign + ',' + typeof l.reload"), "function,function");
    EXPECT_EQ(run("try { delete l.assign; 'no refusal' } catch (e) { e instanceof TypeError }"), "true");
    EXPECT_EQ(run("try { l.hasOwnProperty('replace'); 'no refusal' } catch (e) { e instanceof TypeError }"), "true");
}

// The width getter works from the object that holds the property, so an object inheriting from
// wrapper still reads 3, while a new Probe has no image and gives undefined.
// Object.create(Probe.prototype) never receives the per-instance width at all, and its height
// getter finds no native object. Methods are stricter: take on a plain object throws. A throwing
// toString assigned to fixed is swallowed.
TEST_F(InterfaceTemplatesTest, OneRowDescriptorReadsOnlyRealWrappers) {
    bindProbe();
    const ScriptCase cases[] = {
        {"Object.getOwnPropertyNames(wrapper).join()", "width,broken,fixed"},
        {"Object.getOwnPropertyNames(Probe.prototype).join()", "height,take,fail,constructor"},
        {"wrapper.width", "3"},
        {"new Probe().width", "undefined"},
        {"Object.create(wrapper).width", "3"},
        {"Object.create(Probe.prototype).width", "undefined"},
        {"new Probe().height", "undefined"},
        {"Object.create(Probe.prototype).height", "undefined"},
        {"wrapper.fixed = {toString() { throw 1; }}; wrapper.fixed === ''", "true"},
        {"Probe.prototype.take.call({})", "<exception: TypeError: Illegal invocation>"},
        {"wrapper.take({})", "true"},
        {"wrapper.take()", "true"},
        {"wrapper.take(new ImageData())", "false"},
    };
    for (const ScriptCase& c : cases)
        EXPECT_EQ(run(c.script), c.expected) << c.script;
}

// A row whose native work throws ends the running script there (the callback guard), and the next
// script runs; the value it had set is not seen.
TEST_F(InterfaceTemplatesTest, ARowThatThrowsEndsTheScript) {
    bindProbe();
    for (const char* script : {"var seen = wrapper.broken; 'went on'", "var seen = wrapper.fail(); 'went on'"}) {
        v8::TryCatch tryCatch(isolate);
        EXPECT_TRUE(eval(script).IsEmpty()) << script;
        EXPECT_TRUE(tryCatch.HasTerminated()) << script;
        // Termination stays in force until it is cancelled, so without this call the check on the
        // next line could not run its script. The var is declared before the script starts but
        // never assigned, hence "undefined"; had the 7 got through, typeof would say number.
        isolate->CancelTerminateExecution();
        EXPECT_EQ(run("typeof seen"), "undefined") << script;
    }
}

// The script reads, writes and tests symbol keys, then reads one string key. That last read is
// what makes the zero meaningful: at least one counted call proves the handler was attached and
// reached.
TEST_F(InterfaceTemplatesTest, NamedHandlersNeverSeeSymbolKeys) {
    bindProbe();
    namedCalls = symbolKeys = 0;
    run("wrapper[Symbol.iterator]; wrapper[Symbol('x')] = 1; Symbol.toPrimitive in wrapper; wrapper.someName");
    EXPECT_EQ(symbolKeys, 0);
    EXPECT_GE(namedCalls, 1);
}

// Only a code above zero throws. Zero and -3 return false and leave nothing pending, which is
// checked before 8 is tried, so the caught value can only come from that call.
TEST_F(InterfaceTemplatesTest, APositiveDOMExceptionCodeThrowsUndefined) {
    v8::TryCatch tryCatch(isolate);
    EXPECT_FALSE(throwIfDOMException(isolate, 0));
    EXPECT_FALSE(throwIfDOMException(isolate, -3));
    EXPECT_FALSE(tryCatch.HasCaught());
    EXPECT_TRUE(throwIfDOMException(isolate, 8));
    ASSERT_TRUE(tryCatch.HasCaught());
    EXPECT_TRUE(tryCatch.Exception()->IsUndefined());
}

// Two rounds show that a template made for one isolate is not handed to the next, where its handle
// would be invalid. The inner block closes the context and handle scopes before the isolate is
// disposed of, an order the engine requires.
TEST(TemplateGenerationTest, NewIsolateAndGenerationBuildsAfresh) {
    bindingstest::startDocumentSide();
    for (int cycle = 0; cycle < 2; ++cycle) {
        v8::Isolate* isolate = bindingstest::newTestIsolate();
        {
            v8::HandleScope scope(isolate);
            v8::Local<v8::Context> context = v8::Context::New(isolate);
            v8::Context::Scope entered(context);
            v8::Local<v8::Function> node =
                V8DOMWrapper::getConstructor(context, 12, v8::Local<v8::Value>()).ToLocalChecked();
            v8::Local<v8::Value> value =
                node->Get(context, v8::String::NewFromUtf8Literal(isolate, "ELEMENT_NODE")).ToLocalChecked();
            EXPECT_EQ(value->Int32Value(context).FromJust(), 1);
        }
        bindingstest::disposeTestIsolate(isolate);
    }
    bindingstest::stopDocumentSide();
}

}  // namespace
}  // namespace WebCore

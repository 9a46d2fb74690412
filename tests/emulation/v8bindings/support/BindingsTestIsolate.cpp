/*
 * Builds and takes down the engine and document state under each bindings test, and runs scripts
 * in it. Setup goes from the document side to the isolate, then a handle scope and an entered
 * context, and teardown undoes these in reverse. A process-wide counter, raised for each new
 * isolate, is what the bindings read as the current template generation.
 */
#include "support/BindingsTestIsolate.h"

#include <atomic>

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/V8LazyEventListener.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "activex/v8_generic_object.h"
#include "dom/AttributeListenerMaker.h"
#include "dom/Node.h"
#include "engine/engine_runtime.h"
#include "htmlparser/src/dom/DomStandIns.h"

namespace {
std::atomic<int> testGeneration{0};
}

// The test program stands in for the emulation thread's generation counter.
int WebCore::currentTemplateGeneration() { return testGeneration; }

namespace bindingstest {

void raiseTemplateGeneration() { ++testGeneration; }

v8::Isolate* newTestIsolate() {
    // A function static sets the flag once per process, ahead of engine initialization. V8
    // requires it for the collection that `fullGC` requests.
    static const bool flagsSet = (v8::V8::SetFlagsFromString("--expose-gc"), true);
    static_cast<void>(flagsSet);
    kova::EngineRuntime::initialize();
    v8::Isolate* made = kova::EngineRuntime::createEmulationIsolate();
    raiseTemplateGeneration();
    made->Enter();
    WebCore::installWrapperGCHooks(made);
    return made;
}

// Templates and engine objects are released while the isolate is still entered. V8 requires an
// isolate to be exited before it is disposed.
void disposeTestIsolate(v8::Isolate* made) {
    kova::V8GenericObject::releaseTemplates();
    WebCore::releaseBindingsEngineObjects();
    made->Exit();
    kova::EngineRuntime::disposeEmulationIsolate(made);
}

void startDocumentSide() {
    domtest::startUp();
    WebCore::initializeDOMData();
    AttributeListenerMaker::install(&WebCore::createAttributeEventListener);
}

void stopDocumentSide() { domtest::tearDown(); }

void BindingsTest::SetUp() {
#ifndef NDEBUG
    // Counted before the document side starts and compared after it stops, so nodes made by that
    // startup must be freed too.
    nodesBefore = Node::liveNodeCount();
#endif
    startDocumentSide();
    isolate = newTestIsolate();
    ASSERT_TRUE(isolate);
    ::new (scope_) v8::HandleScope(isolate);
    v8::Local<v8::Context> made = v8::Context::New(isolate);
    made->Enter();
    context.Reset(isolate, made);
}

void BindingsTest::TearDown() {
    WebCore::setCurrentProxyKey(nullptr);
    context.Get(isolate)->Exit();
    context.Reset();
    // The scope was built by placement new in raw member storage so that it outlasts `SetUp`,
    // hence the explicit destructor call. It must end before the isolate does.
    reinterpret_cast<v8::HandleScope*>(scope_)->~HandleScope();
    disposeTestIsolate(isolate);
    stopDocumentSide();
#ifndef NDEBUG
    EXPECT_EQ(Node::liveNodeCount(), nodesBefore) << "nodes left alive";
#endif
}

// Returns an empty handle when compiling or running fails. The exception is left to the caller's
// TryCatch, as `run` relies on.
v8::Local<v8::Value> BindingsTest::eval(const char* script) {
    v8::Local<v8::Context> current = context.Get(isolate);
    v8::Local<v8::String> source = v8::String::NewFromUtf8(isolate, script).ToLocalChecked();
    v8::Local<v8::Script> compiled;
    v8::Local<v8::Value> result;
    if (!v8::Script::Compile(current, source).ToLocal(&compiled) || !compiled->Run(current).ToLocal(&result))
        return {};
    return result;
}

// A script `throw 'x'` gives "<exception: x>", and a syntax error takes the same path. An
// exception that has no text form shows as "?".
std::string BindingsTest::run(const char* script) {
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Value> result = eval(script);
    if (result.IsEmpty()) {
        v8::String::Utf8Value text(isolate, tryCatch.Exception());
        return std::string("<exception: ") + (*text ? *text : "?") + ">";
    }
    v8::String::Utf8Value text(isolate, result);
    return *text ? *text : "";
}

void BindingsTest::installConstructors() {
    v8::Local<v8::Context> current = context.Get(isolate);
    v8::Local<v8::Value> objectPrototype = eval("Object.prototype");
    for (const WebCore::WrapperDescriptor& descriptor : WebCore::allWrapperDescriptors()) {
        if (descriptor.type == WebCore::WrapperTypes::UndetectableHTMLCollection)
            continue;
        v8::Local<v8::Function> constructor;
        // An interface whose constructor can't be made is left unbound, without failing the test.
        if (!WebCore::V8DOMWrapper::getConstructor(current, descriptor.type, objectPrototype).ToLocal(&constructor))
            continue;
        current->Global()
            ->Set(current, v8::String::NewFromUtf8(isolate, descriptor.className).ToLocalChecked(), constructor)
            .Check();
    }
}

void BindingsTest::fullGC() {
    isolate->RequestGarbageCollectionForTesting(v8::Isolate::kFullGarbageCollection);
}

}  // namespace bindingstest

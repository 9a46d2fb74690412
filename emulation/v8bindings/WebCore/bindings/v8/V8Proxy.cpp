/*
 * Gives a page frame its script context: makes it on first need, puts a window wrapper behind its
 * global, runs scripts in it and takes it down again. initContextIfNeeded is the gate to pass
 * before using the context, and it rebuilds a dropped one around the global kept from before.
 * evaluate compiles a source and hands it to runScript, which limits nesting and looks for
 * exhausted memory around the run. The retrieve functions go the other way, from a context's
 * global through its prototypes to the window and its frame.
 */
#include "WebCore/bindings/v8/V8Proxy.h"

#include <lumo-engine.h>

#include <cstdlib>
#include <cstring>

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/DOMWindow.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8DOMWindowRows.h"
#include "WebCore/bindings/v8/custom/V8DOMWindowCustom.h"
#include "dom/Document.h"
#include "dom/Node.h"
#include "engine/callback_guard.h"
#include "engine/calling_context.h"
#include "engine/compile_room.h"
#include "engine/direct_access.h"
#include "engine/engine_runtime.h"
#include "events/host_events.h"
#include "worker/exception_report.h"

namespace WebCore {

namespace {

constexpr const char* kLogFile = "V8Proxy";
// Both the length of the boilerplate array and the bound on wrapper types, so types 0 to 126 can
// be cached.
constexpr int kBoilerplateSlots = 127;
constexpr int kWindowFieldCount = 15;

int liveProxies = 0;
// The isolate that last got the engine-wide callbacks: each new isolate gets them again.
v8::Isolate* callbacksIsolate = nullptr;

// The names whose engine built-ins a page context replaces by the window's rows.
constexpr const char* kReplacedEngineGlobals[] = {
    "ArrayBuffer", "DataView", "Int8Array", "Int16Array", "Int32Array", "Uint8Array",
    "Uint16Array", "Uint32Array", "Float32Array", "Float64Array", "console",
};

// ToLocalChecked ends the process on failure, so this is meant for short fixed names and not for
// text from a page.
v8::Local<v8::String> nameOf(v8::Isolate* isolate, const char* name) {
    return v8::String::NewFromUtf8(isolate, name, v8::NewStringType::kInternalized).ToLocalChecked();
}

// The field count comes first because reading an internal field that an object lacks is an error
// in V8. The last test rejects an object that has the window type but no native behind it yet.
bool isWindowWrapper(v8::Local<v8::Object> object) {
    if (object->InternalFieldCount() < kWindowFieldCount)
        return false;
    v8::Local<v8::Value> type = object->GetInternalField(kPointerTypeField);
    return type->IsInt32() && type.As<v8::Int32>()->Value() == WrapperTypes::DOMWindow &&
           convertToNative(object);
}

void installEngineWideCallbacks(v8::Isolate* isolate) {
    if (callbacksIsolate == isolate)
        return;
    callbacksIsolate = isolate;
    isolate->SetFailedAccessCheckCallbackFunction(kova::guarded<&V8Proxy::failedAccessCheckCallback>);
}

}  // namespace

// Starts at the object itself and follows its prototypes, since installDOMWindow puts the window
// wrapper behind the global. The walk ends after 64 objects, so a page that builds a very long
// chain cannot hold it up. The caller gets a bare pointer without a reference of its own.
DOMWindow* windowOfObject(v8::Local<v8::Object> object) {
    v8::Local<v8::Value> current = object;
    for (int depth = 0; depth < 64 && !current.IsEmpty() && current->IsObject(); ++depth) {
        v8::Local<v8::Object> candidate = current.As<v8::Object>();
        if (isWindowWrapper(candidate))
            return static_cast<DOMWindow*>(convertToNative(candidate));
        current = candidate->GetPrototype();
    }
    return nullptr;
}

// Stricter than windowOfObject: the fields alone are not enough, as the global may carry a copy of
// them. The object must also come from the window's template, which the wrapper behind the global
// does.
v8::Local<v8::Object> windowWrapperOfObject(v8::Local<v8::Object> object) {
    v8::Isolate* isolate = object->GetIsolate();
    v8::Local<v8::FunctionTemplate> windowTemplate = V8DOMWrapper::getTemplate(isolate, WrapperTypes::DOMWindow);
    v8::Local<v8::Value> current = object;
    for (int depth = 0; depth < 64 && !current.IsEmpty() && current->IsObject(); ++depth) {
        v8::Local<v8::Object> candidate = current.As<v8::Object>();
        if (isWindowWrapper(candidate) && windowTemplate->HasInstance(candidate))
            return candidate;
        current = candidate->GetPrototype();
    }
    return {};
}

V8Proxy::V8Proxy(PageFrame* frame, v8::MicrotaskQueue* jobs) : m_frame(frame), m_jobs(jobs) { ++liveProxies; }

V8Proxy::~V8Proxy() {
    disposeContext();
    m_global.Reset();
    // The frame may have been given another proxy by now, and that link must not be cleared.
    if (m_frame && m_frame->proxy() == this)
        m_frame->setProxy(nullptr);
    forgetProxyDOMData(this);
    --liveProxies;
}

int V8Proxy::liveCount() { return liveProxies; }

v8::Local<v8::Context> V8Proxy::context() const {
    return m_context.IsEmpty() ? v8::Local<v8::Context>() : m_context.Get(v8::Isolate::GetCurrent());
}

v8::Local<v8::Object> V8Proxy::documentWrapper() const {
    return m_document.IsEmpty() ? v8::Local<v8::Object>() : m_document.Get(v8::Isolate::GetCurrent());
}

void V8Proxy::setDocumentWrapper(v8::Local<v8::Object> wrapper) { m_document.Reset(wrapper->GetIsolate(), wrapper); }

// Cheap when a context exists, so callers may ask before each use. Otherwise it makes the context,
// the hidden prototype, the boilerplate array and the window in that order, before any page script
// has run in the new context.
bool V8Proxy::initContextIfNeeded() {
    m_staleContext = false;
    if (!m_context.IsEmpty())
        return true;
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::HandleScope scope(isolate);
    installEngineWideCallbacks(isolate);
    if (!createNewContext()) {
        KOVA_LOG(4, kLogFile) << "createNewContext(m_global, 0) fail!";
        return false;
    }
    v8::Local<v8::Context> context = m_context.Get(isolate);
    v8::Context::Scope entered(context);
    // Filled by the first context only. createNewContext passes this object to later contexts, so
    // a reference that a script kept to the global goes on working.
    if (m_global.IsEmpty())
        m_global.Reset(isolate, context->Global());
    if (!installHiddenObjectPrototype(context))
        return false;
    // Without a prototype: reading and filling its slots meets no getter or setter a page defined.
    v8::Local<v8::Array> boilerplates = v8::Array::New(isolate, kBoilerplateSlots);
    if (!kova::setPrototype(context, boilerplates, v8::Null(isolate)))
        return false;
    m_boilerplates.Reset(isolate, boilerplates);
    if (!m_frame || !installDOMWindow(context, m_frame->domWindow())) {
        // A context without a window is of no use to a page; dropping its handles makes the next
        // call start over.
        disposeContextHandles();
        return false;
    }
    replaceEngineGlobals(context);
    return true;
}

bool V8Proxy::createNewContext() {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::Local<v8::ObjectTemplate> shadow = V8DOMWindowShadow::getTemplate(isolate);
    if (shadow.IsEmpty())
        return false;
    // Stays empty for the first context, which makes V8 create a new global.
    v8::Local<v8::Value> global;
    if (!m_global.IsEmpty())
        global = m_global.Get(isolate);
    // Promise jobs of this context go to m_jobs; with a null queue V8 uses the isolate's own.
    v8::Local<v8::Context> context = v8::Context::New(isolate, nullptr, shadow, global, {}, m_jobs);
    if (context.IsEmpty())
        return false;
    kova::guardDynamicCompiles(context);
    m_context.Reset(isolate, context);
    return true;
}

// Remembers the built-in Object.prototype under a private key, which scripts can neither see nor
// change. It has to happen before page code runs, because a page may later assign another value to
// "Object".
bool V8Proxy::installHiddenObjectPrototype(v8::Local<v8::Context> context) {
    v8::Isolate* isolate = context->GetIsolate();
    v8::Local<v8::Object> global = context->Global();
    v8::Local<v8::Value> object;
    v8::Local<v8::Value> prototype;
    if (!kova::ownDataValue(context, global, nameOf(isolate, "Object")).ToLocal(&object) || !object->IsObject() ||
        !kova::ownDataValue(context, object.As<v8::Object>(), nameOf(isolate, "prototype")).ToLocal(&prototype))
        return false;
    return global->SetPrivate(context, V8HiddenPropertyName::objectPrototype(isolate), prototype).FromMaybe(false);
}

bool V8Proxy::installDOMWindow(v8::Local<v8::Context> context, DOMWindow* window) {
    v8::Isolate* isolate = context->GetIsolate();
    v8::Local<v8::Object> instance = V8DOMWrapper::newInstance(isolate, WrapperTypes::DOMWindow);
    if (instance.IsEmpty() || !window)
        return false;
    // A context made again around the kept global gets a new window wrapper: the old one lets go.
    WrapperMap& map = DOMData::getCurrent().getStore().domObjectMap();
    if (!map.get(isolate, window).IsEmpty()) {
        // The old map entry held a reference on the window, given back here. The new entry takes
        // its own below, so the count stays level however often the context is made again.
        map.forget(window);
        window->deref();
    }
    setDOMWrapper(instance, WrapperTypes::DOMWindow, window);
    window->ref();
    setJSWrapperForDOMObject(isolate, window, instance);
    v8::Local<v8::Object> global = context->Global();
    // The global carries the window's fields too: its rows find their window on it directly.
    if (global->InternalFieldCount() >= kWindowFieldCount)
        setDOMWrapper(global, WrapperTypes::DOMWindow, window);
    // The prototype of the global object behind the proxy, where global lookups go.
    v8::Local<v8::Object> globalObject = kova::globalObjectOf(context);
    return !globalObject.IsEmpty() && kova::setPrototype(context, globalObject, instance);
}

// A page context keeps the window's rows under these names: a name that still holds the engine's
// built-in instead of the row's value is deleted and the row defined in its place.
void V8Proxy::replaceEngineGlobals(v8::Local<v8::Context> context) {
    v8::Isolate* isolate = context->GetIsolate();
    v8::Local<v8::Object> global = context->Global();
    for (const char* name : kReplacedEngineGlobals) {
        const AttributeRow* row = nullptr;
        for (const AttributeRow& candidate : windowrows::kWindowRows) {
            // The search does not stop at a match, so of two rows with the same name the last one
            // counts.
            if (std::strcmp(candidate.name, name) == 0)
                row = &candidate;
        }
        if (!row)
            continue;
        v8::Local<v8::String> key = nameOf(isolate, name);
        // Null stands for a row without a constructor. A built-in object never equals it and is
        // therefore replaced.
        v8::Local<v8::Value> expected = v8::Null(isolate);
        v8::Local<v8::Function> constructor;
        if (row->data && V8DOMWrapper::getConstructorForContext(context, row->data).ToLocal(&constructor))
            expected = constructor;
        v8::Local<v8::Value> value;
        if (kova::ownDataValue(context, global, key).ToLocal(&value) && value->StrictEquals(expected))
            continue;
        // A failed delete is let pass, and the row is defined in any case.
        global->Delete(context, key).FromMaybe(false);
        setAccessor(context, global, key, *row);
    }
}

// Renews the context of a proxy that still has its global; with no global there is nothing to
// renew, and the first context is left to initContextIfNeeded. The result can be ignored because
// updateDocument checks for a context itself.
void V8Proxy::initContextIfNeededAndUpdateDocument() {
    if (!m_frame || !m_frame->document() || m_global.IsEmpty())
        return;
    initContextIfNeeded();
    updateDocument();
}

void V8Proxy::updateDocument() {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::HandleScope scope(isolate);
    v8::Local<v8::Context> current = context();
    if (current.IsEmpty())
        return;
    // The wrapper for the document must be made in this proxy's context, whichever one was current
    // before.
    v8::Context::Scope entered(current);
    Document* document = m_frame ? m_frame->document() : nullptr;
    v8::Local<v8::Value> wrapper;
    if (document && document->frame())
        wrapper = toV8(isolate, document);
    // Clearing the handle when there is no wrapper keeps the wrapper of an earlier document from
    // being taken for the present one.
    if (!wrapper.IsEmpty() && wrapper->IsObject())
        m_document.Reset(isolate, wrapper.As<v8::Object>());
    else
        m_document.Reset();
}

// Compiles and runs in the current context and does not enter the proxy's own, so the caller must
// have entered it. An empty result means the source did not compile, threw or was stopped; a
// script without a value gives undefined, which is not empty.
v8::Local<v8::Value> V8Proxy::evaluate(const ScriptSource& source) {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::EscapableHandleScope scope(isolate);
    v8::TryCatch tryCatch(isolate);
    // Lets caught exceptions also reach the isolate's message listeners.
    tryCatch.SetVerbose(true);
    v8::Local<v8::Context> current = isolate->GetCurrentContext();
    v8::Local<v8::String> code;
    if (!V8Conversions::toV8String(isolate, source.text).ToLocal(&code))
        code = v8::String::Empty(isolate);
    v8::Local<v8::Value> name = V8Conversions::toV8String(isolate, source.url.string()).FromMaybe(v8::String::Empty(isolate));
    // Source lines count from one and V8's from zero: a start line of 1 becomes 0, and 12 becomes
    // 11.
    v8::ScriptOrigin origin(isolate, name, source.startLine - 1);
    v8::Local<v8::Script> script;
    const bool compiled = kova::compileWithRoom(current, code, &origin).ToLocal(&script);
    v8::Local<v8::Value> result;
    if (compiled) {
        // A C++ exception must not pass to the caller; it leaves the result empty and is then
        // treated as a failed run.
        try {
            result = runScript(script);
        } catch (...) {
            KOVA_LOG(3, kLogFile) << "unexpected exception caught!\n";
        }
        if (!result.IsEmpty())
            return scope.Escape(result);
    }
    // Assumed stale until shown otherwise. The flag stays set when the context has gone or when V8
    // cannot go on after a termination, and is cleared for an ordinary script error.
    m_staleContext = true;
    // The memory check inside runScript can drop this proxy's context during the run. There is
    // then no context to report an exception in.
    if (context().IsEmpty()) {
        KOVA_LOG(2, kLogFile) << "context may be cleaned because out of memory";
        return {};
    }
    if (tryCatch.HasCaught() && !tryCatch.Message().IsEmpty()) {
        KOVA_LOG(3, kLogFile) << (compiled ? "===========EXCEPTION================"
                                           : "===========COMPILE===EXCEPTION================");
        reportException(isolate, tryCatch);
        KOVA_LOG(3, kLogFile) << "===================================";
    }
    if (tryCatch.CanContinue()) {
        m_staleContext = false;
        tryCatch.Reset();
    }
    return {};
}

// Needs an entered context and may be called again from within a running script.
v8::Local<v8::Value> V8Proxy::runScript(v8::Local<v8::Script> script) {
    if (script.IsEmpty())
        return {};
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::EscapableHandleScope scope(isolate);
    v8::Local<v8::Context> current = isolate->GetCurrentContext();
    // At the limit the script is replaced by one that throws, so the caller meets an ordinary
    // RangeError instead of an overflowing native stack. The test comes before the count goes up,
    // so exactly kMaxRecursionDepth runs can be nested.
    if (m_recursionDepth >= kMaxRecursionDepth) {
        v8::ScriptOrigin origin(isolate, v8::String::Empty(isolate), 0);
        script = v8::Script::Compile(current, v8::String::NewFromUtf8Literal(isolate, "throw RangeError('Recursion too deep')"),
                                     &origin)
                     .FromMaybe(v8::Local<v8::Script>());
    }
    handleOutOfMemory();
    if (script.IsEmpty())
        return {};
    ++m_recursionDepth;
    v8::MaybeLocal<v8::Value> result = script->Run(current);
    --m_recursionDepth;
    // Asked again before the result is looked at, because a run stopped for lack of memory gives
    // no value and would return below without the clean-up.
    handleOutOfMemory();
    v8::Local<v8::Value> value;
    if (!result.ToLocal(&value))
        return {};
    if (kova::EngineRuntime::isDead())
        crashOnFatalError();
    return scope.Escape(value);
}

// Keeps one pattern object per type and answers copies of it. The pattern itself is never handed
// out, so what a script does to one wrapper does not show in the next. A copy has no native set by
// this method; that is left to the caller.
v8::Local<v8::Object> V8Proxy::createWrapperFromCache(WrapperType type) {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::EscapableHandleScope scope(isolate);
    // The context must be there first, since dropping it also drops the array of patterns.
    if (type < 0 || type >= kBoilerplateSlots || !initContextIfNeeded())
        return {};
    v8::Local<v8::Context> current = context();
    v8::Context::Scope entered(current);
    v8::Local<v8::Array> boilerplates = m_boilerplates.Get(isolate);
    v8::Local<v8::Value> boilerplate;
    if (boilerplates->Get(current, type).ToLocal(&boilerplate) && boilerplate->IsObject())
        return scope.Escape(boilerplate.As<v8::Object>()->Clone());
    v8::Local<v8::Object> instance = V8DOMWrapper::newInstance(isolate, type);
    if (instance.IsEmpty())
        return {};
    boilerplates->Set(current, type, instance).FromMaybe(false);
    return scope.Escape(instance->Clone());
}

// Does nothing without a context, so it can be called twice, as happens when the destructor
// follows an earlier disposal.
void V8Proxy::disposeContext() {
    if (m_context.IsEmpty())
        return;
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::HandleScope scope(isolate);
    // The global object stays for the next context, made around it.
    m_context.Get(isolate)->DetachGlobal();
    disposeContextHandles();
}

// These three belong to one context and must go together: a pattern or document wrapper left over
// would tie objects of the old context to the next one. The global is not among them.
void V8Proxy::disposeContextHandles() {
    m_context.Reset();
    m_boilerplates.Reset();
    m_document.Reset();
}

// The codes 0 to 4 pick the error class, so 3 gives a TypeError. Any other code throws nothing and
// returns an empty value. The exception is only made pending, so a native caller has to return to
// the script for it to take effect.
v8::Local<v8::Value> V8Proxy::throwError(int type, const char* message) {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::Local<v8::String> text = V8Conversions::toV8String(isolate, String(message)).FromMaybe(v8::String::Empty(isolate));
    v8::Local<v8::Value> error;
    switch (type) {
    case 0:
        error = v8::Exception::RangeError(text);
        break;
    case 1:
        error = v8::Exception::ReferenceError(text);
        break;
    case 2:
        error = v8::Exception::SyntaxError(text);
        break;
    case 3:
        error = v8::Exception::TypeError(text);
        break;
    case 4:
        error = v8::Exception::Error(text);
        break;
    default:
        return {};
    }
    return isolate->ThrowException(error);
}

DOMWindow* V8Proxy::retrieveWindow(v8::Local<v8::Context> context) {
    return context.IsEmpty() ? nullptr : windowOfObject(context->Global());
}

namespace {
PageFrame* frameOfWindow(DOMWindow* window) {
    PageFrame* frame = window ? window->frame() : nullptr;
    // A window can outlast its place in the frame. It counts only while it is still the frame's
    // present window; otherwise the answer is null.
    return frame && frame->existingDOMWindow() == window ? frame : nullptr;
}
}  // namespace

// Answers only while a script is making the call. Native code running on its own, or an isolate
// being terminated, gets null.
PageFrame* V8Proxy::retrievePageFrameForCallingContext() {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    if (isolate->IsExecutionTerminating() || !kova::hasCallingScript(isolate))
        return nullptr;
    return frameOfWindow(retrieveWindow(isolate->GetCurrentContext()));
}

// Asks for the context entered last, which differs from the current one when a script of one page
// calls a function that belongs to another.
PageFrame* V8Proxy::retrievePageFrameForEnteredContext() {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    return frameOfWindow(retrieveWindow(isolate->GetEnteredOrMicrotaskContext()));
}

PageFrame* V8Proxy::retrievePageFrameForCurrentContext() {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    return isolate ? frameOfWindow(retrieveWindow(isolate->GetCurrentContext())) : nullptr;
}

// The document must not be null; createAttributeEventListener checks this before calling.
PageFrame* V8Proxy::frameOfDocument(Document* document) {
    PageFrame* linked = document->frame();
    // No page serves a document without a frame; with one page per document, the page served now
    // is the linked one. Only then is the current context asked.
    if (!linked || (linked->proxy() && linked->proxy() == currentProxyKey()))
        return linked;
    PageFrame* page = retrievePageFrameForCurrentContext();
    // The current page is taken only when it shows this very document, so a script of an unrelated
    // page still gets the linked frame.
    return page && page->document() == document ? page : linked;
}

v8::Local<v8::Context> V8Proxy::contextForFrame(PageFrame* frame) {
    if (!frame || !frame->proxy())
        return {};
    // Asking for the context can therefore create it.
    frame->proxy()->initContextIfNeeded();
    return frame->proxy()->context();
}

// Takes down the page whose context is current, which need not be this proxy's. It answers true
// for a limit that was hit even when no page was found to clear.
bool V8Proxy::handleOutOfMemory() {
    if (!kova::EngineRuntime::takeHeapLimitHit())
        return false;
    KOVA_LOG(4, kLogFile) << "================EXCEPTION=================\n";
    KOVA_LOG(4, kLogFile) << "OUT oF memory\n";
    KOVA_LOG(4, kLogFile) << "================EXCEPTION=================\n";
    PageFrame* frame = retrievePageFrameForCurrentContext();
    if (frame && frame->proxy()) {
        frame->proxy()->disposeContext();
        frame->proxy()->disposeGlobal();
        KOVA_LOG(2, kLogFile) << "Clear context successfully because of out of memory";
    }
    return true;
}

void V8Proxy::reportException(v8::Isolate* isolate, const v8::TryCatch& tryCatch) {
    kova::reportScriptException(isolate, tryCatch, kLogFile);
}

// Ends the whole process and with it all pages in it, so it is kept for an engine reported dead.
void V8Proxy::crashOnFatalError() {
    KOVA_LOG(4, kLogFile) << "Crash\n";
    std::exit(1);
}

void V8Proxy::failedAccessCheckCallback(v8::Local<v8::Object> target, v8::AccessType, v8::Local<v8::Value>) {
    windowOfObject(target);
}

}  // namespace WebCore

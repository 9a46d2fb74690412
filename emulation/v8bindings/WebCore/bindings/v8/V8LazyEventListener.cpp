/*
 * Turns the text of an on-event attribute into a function and calls it when the event comes.
 * Listeners are made from an element's attribute, or by another listener for a second page on the
 * same document, and hold nothing but text at first. prepareListenerObject wraps that text, runs
 * the wrapper in the frame's context and keeps the resulting function; both event calls and script
 * reads go through it. The compiled flag is shared by these paths, so whichever comes first
 * settles the outcome for the rest.
 */
#include "WebCore/bindings/v8/V8LazyEventListener.h"

#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "dom/Attribute.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "engine/callback_guard.h"
#include "engine/compile_room.h"
#include "engine/engine_runtime.h"

namespace WebCore {

namespace {

// The innermost "with" is the element, so a bare name is looked up there first, then on the form,
// then on the document. A missing form or document becomes an empty object, because "with" on null
// or undefined throws. The handler's text goes into an inner function, so its "return" ends just
// that function and the outer one passes the value on.
constexpr const char* kSourceHead =
    "(function (evt) {with (this.ownerDocument ? this.ownerDocument : {}) {with (this.form ? this.form : {}) "
    "{with (this) {return (function(evt){";
// The leading newline ends a line comment at the end of the handler's text, which would otherwise
// swallow the closing brackets. The four braces after the call close the three "with" blocks and
// the outer function.
constexpr const char* kSourceTail = "\n}).call(this, evt);}}}})";

void answerText(const v8::FunctionCallbackInfo<v8::Value>& info) { info.GetReturnValue().Set(info.Data()); }

}  // namespace

V8LazyEventListener* V8LazyEventListener::create(PageFrame* frame, const String& code, const String& functionName,
                                                 bool evtParameter) {
    return new V8LazyEventListener(frame, code, functionName, evtParameter);
}

V8LazyEventListener::V8LazyEventListener(PageFrame* frame, const String& code, const String& functionName,
                                         bool evtParameter)
    : V8AbstractEventListener(frame, true), m_code(code), m_functionName(functionName), m_evtParameter(evtParameter) {}

V8LazyEventListener::~V8LazyEventListener() {
    m_listener.Reset();
    m_wrappedFunction.Reset();
    // Gives back the reference that create handed over for each page's listener.
    for (V8LazyEventListener* listener : m_pageListeners)
        listener->deref();
}

v8::Local<v8::Object> V8LazyEventListener::listenerObjectForPage(PageFrame* page) {
    if (!page || page == m_frame)
        return prepareListenerObject();
    // A page asked about before gets its earlier listener, so its scripts see the same function
    // object every time.
    for (V8LazyEventListener* listener : m_pageListeners) {
        if (listener->frame() == page)
            return listener->prepareListenerObject();
    }
    if (isDisconnected())
        return {};
    V8LazyEventListener* made = create(page, m_code, m_functionName, m_evtParameter);
    // The position must be copied before the function is prepared, since compiling puts the line
    // into the script's origin.
    made->m_lineNumber = m_lineNumber;
    made->m_columnNumber = m_columnNumber;
    // Growing the list can throw. The new listener is in no list yet at that point, so its
    // reference has to be dropped here or it would leak.
    try {
        m_pageListeners.push_back(made);
    } catch (...) {
        made->deref();
        throw;
    }
    return made->prepareListenerObject();
}

v8::Local<v8::Object> V8LazyEventListener::prepareListenerObject() {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    if (isDisconnected())
        return {};
    if (m_compiled)
        return m_wrappedFunction.IsEmpty() ? v8::Local<v8::Object>() : v8::Local<v8::Object>(m_wrappedFunction.Get(isolate));
    // Set before the attempt, so any early return below is final: later calls find the flag set
    // and the function empty, and answer empty.
    m_compiled = true;
    V8Proxy* proxy = m_frame->proxy();
    if (!proxy || !proxy->initContextIfNeeded())
        return {};
    v8::EscapableHandleScope scope(isolate);
    v8::Local<v8::Context> context = proxy->context();
    v8::Context::Scope entered(context);
    String source(kSourceHead);
    source.append(m_code);
    source.append(String(kSourceTail));
    v8::Local<v8::String> code;
    if (!V8Conversions::toV8String(isolate, source).ToLocal(&code))
        return {};
    Document* document = m_frame->document();
    v8::Local<v8::String> resourceName =
        V8Conversions::toV8String(isolate, document ? document->url().string() : String()).FromMaybe(v8::String::Empty(isolate));
    v8::ScriptOrigin origin(isolate, resourceName, m_lineNumber > 0 ? m_lineNumber : 0);
    // Keeps a syntax error in the handler's text from reaching the script that caused the compile.
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Script> script;
    if (!kova::compileWithRoom(context, code, &origin).ToLocal(&script))
        return {};
    // Running the script only evaluates the function expression; the handler's own code does not
    // run yet.
    v8::Local<v8::Value> value = proxy->runScript(script);
    if (value.IsEmpty() || !value->IsFunction())
        return {};
    v8::Local<v8::Function> function = value.As<v8::Function>();
    m_wrappedFunction.Reset(isolate, function);
    installToString(context, function);
    function->SetName(V8Conversions::toV8String(isolate, m_functionName).FromMaybe(v8::String::Empty(isolate)));
    return scope.Escape(function);
}

// For the name "onclick", the code "go()" and no evt parameter the text is "function
// onclick(event) {", then "go()" indented by two spaces on a line of its own, then "}". Without
// this, a script printing the handler would see the wrapper with its "with" blocks. A failure is
// let pass and leaves the function usable.
void V8LazyEventListener::installToString(v8::Local<v8::Context> context, v8::Local<v8::Function> function) {
    v8::Isolate* isolate = context->GetIsolate();
    String text("function ");
    text.append(m_functionName);
    text.append(String(m_evtParameter ? "(evt) {\n  " : "(event) {\n  "));
    text.append(m_code);
    text.append(String("\n}"));
    v8::Local<v8::String> data;
    v8::Local<v8::Function> toString;
    if (!V8Conversions::toV8String(isolate, text).ToLocal(&data) ||
        !v8::FunctionTemplate::New(isolate, kova::guarded<&answerText>, data)->GetFunction(context).ToLocal(&toString))
        return;
    function->Set(context, v8::String::NewFromUtf8Literal(isolate, "toString"), toString).FromMaybe(false);
}

v8::Local<v8::Value> V8LazyEventListener::callListenerFunction(v8::Local<v8::Value> jsEvent, Event* event,
                                                               bool isWindowEvent) {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::Local<v8::Object> function = prepareListenerObject();
    v8::Local<v8::Object> receiver = receiverFor(event, isWindowEvent);
    if (function.IsEmpty() || receiver.IsEmpty())
        return {};
    v8::Local<v8::Value> argv[] = {jsEvent};
    v8::Local<v8::Value> result;
    // No TryCatch stands here, so an exception of the handler stays pending for the caller, which
    // gets an empty result.
    if (!function.As<v8::Function>()->Call(isolate->GetCurrentContext(), receiver, 1, argv).ToLocal(&result))
        result = {};
    if (kova::EngineRuntime::isDead())
        V8Proxy::crashOnFatalError();
    return result;
}

// The caller must take over the reference. The false picks "event" as the parameter name in the
// handler's printed text.
EventListener* createAttributeEventListener(Element* element, Attribute* attribute) {
    Document* document = element->document();
    PageFrame* frame = document ? V8Proxy::frameOfDocument(document) : nullptr;
    if (!frame)
        return nullptr;
    return V8LazyEventListener::create(frame, attribute->value(), attribute->name().localName(), false);
}

}  // namespace WebCore

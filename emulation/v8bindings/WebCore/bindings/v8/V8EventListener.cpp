/*
 * Runs script event handlers for DOM events and finds existing listeners by their script object.
 * handleEvent enters the listener's context, invokeEventHandler publishes the event on the global
 * and restores the old one, and callListenerFunction picks the function and its receiver and calls
 * it. A listener holds a reference on its frame but only a weak handle on the context.
 * V8ListenerList keeps raw pointers, so a listener takes itself out of its frame's list when
 * destroyed.
 */
#include "WebCore/bindings/v8/V8EventListener.h"

#include <algorithm>

#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "dom/Document.h"
#include "dom/Event.h"
#include "engine/engine_runtime.h"
#include "html/parser/Tokenizer.h"

namespace WebCore {

namespace {

int liveListeners = 0;

// ForApi returns the same private symbol for the same name each time, so save, set and restore
// meet the same slot. Scripts cannot see it, and it does not clash with an ordinary "event"
// property.
v8::Local<v8::Private> hiddenEvent(v8::Isolate* isolate) {
    return v8::Private::ForApi(isolate, v8::String::NewFromUtf8Literal(isolate, "event"));
}

}  // namespace

V8AbstractEventListener::V8AbstractEventListener(PageFrame* frame, bool isAttribute)
    : m_isAttribute(isAttribute), m_frame(frame) {
    m_memory.require(budgetBytes);
    // Counted after the memory request: if that throws, the destructor does not run and the count
    // would otherwise stay too high.
    ++liveListeners;
    if (!m_frame)
        return;
    m_frame->ref();
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::HandleScope scope(isolate);
    v8::Local<v8::Context> context = V8Proxy::contextForFrame(m_frame);
    if (!context.IsEmpty()) {
        m_context.Reset(isolate, context);
        // Weak, so that a listener alone does not keep a page's context alive. Once the context is
        // collected the handle becomes empty, and handleEvent then does nothing.
        m_context.SetWeak();
    }
    Document* document = m_frame->document();
    Tokenizer* tokenizer = document ? document->tokenizer() : nullptr;
    // Only inline attribute handlers made while the document is being parsed record a source
    // position.
    if (m_isAttribute && tokenizer) {
        m_lineNumber = tokenizer->lineNumber();
        m_columnNumber = tokenizer->columnNumber();
    }
}

V8AbstractEventListener::~V8AbstractEventListener() {
    m_context.Reset();
    if (m_frame)
        m_frame->deref();
    --liveListeners;
}

int V8AbstractEventListener::liveCount() { return liveListeners; }

v8::Local<v8::Object> V8AbstractEventListener::getListenerObject() {
    return m_listener.Get(v8::Isolate::GetCurrent());
}

// A null page is accepted and gets the object; only a different, known page gets an empty handle.
v8::Local<v8::Object> V8AbstractEventListener::listenerObjectForPage(PageFrame* page) {
    return page && page != m_frame ? v8::Local<v8::Object>() : getListenerObject();
}

bool V8AbstractEventListener::isDisconnected() const { return !m_frame || m_frame->detached(); }

void V8AbstractEventListener::handleEvent(Event* event, bool isWindowEvent) {
    if (isDisconnected())
        return;
    // Held for the call, and let go however it ends (an allocation that fails throws through).
    CountedPtr<V8AbstractEventListener> protectThis(this);
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::HandleScope scope(isolate);
    if (!m_context.IsEmpty()) {
        CountedPtr<PageFrame> protectFrame(m_frame);
        v8::Local<v8::Context> context = m_context.Get(isolate);
        v8::Context::Scope entered(context);
        invokeEventHandler(context, event, V8DOMWrapper::convertEventToV8Object(isolate, event), isWindowEvent);
    }
}

// The previous event is saved and put back because handlers nest: if a click handler dispatches a
// second event, the outer one is current again afterwards. Resetting the TryCatch after each step
// keeps an exception in one from affecting the next, and the restore runs even if the handler
// threw.
void V8AbstractEventListener::invokeEventHandler(v8::Local<v8::Context> context, Event* event,
                                                 v8::Local<v8::Value> jsEvent, bool isWindowEvent) {
    v8::Isolate* isolate = context->GetIsolate();
    v8::Local<v8::Private> key = hiddenEvent(isolate);
    v8::Local<v8::Object> global = context->Global();
    v8::TryCatch tryCatch(isolate);
    tryCatch.SetVerbose(true);
    v8::Local<v8::Value> saved;
    if (!global->GetPrivate(context, key).ToLocal(&saved))
        saved = v8::Undefined(isolate);
    tryCatch.Reset();
    global->SetPrivate(context, key, jsEvent).FromMaybe(false);
    tryCatch.Reset();
    v8::Local<v8::Value> result = callListenerFunction(jsEvent, event, isWindowEvent);
    tryCatch.Reset();
    global->SetPrivate(context, key, saved).FromMaybe(false);
    tryCatch.Reset();
    // Only an attribute handler that returns exactly false cancels the event; undefined, 0 or an
    // exception does not.
    if (!result.IsEmpty() && isAttribute() && result->IsFalse() && event && event->cancelable())
        event->preventDefault();
}

// Window events use the current global as `this`, other events the wrapper of the current target.
// A missing event or target gives an empty handle, and the handler is then not called.
v8::Local<v8::Object> V8AbstractEventListener::receiverFor(Event* event, bool isWindowEvent) {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    if (isWindowEvent)
        return isolate->GetCurrentContext()->Global();
    if (!event)
        return {};
    v8::Local<v8::Value> target = V8DOMWrapper::convertEventTargetToV8Object(isolate, event->currentTarget());
    return !target.IsEmpty() && target->IsObject() ? target.As<v8::Object>() : v8::Local<v8::Object>();
}

// The new listener is in no V8ListenerList until add is called with it.
V8EventListener* V8EventListener::create(PageFrame* frame, v8::Local<v8::Object> listener, bool isAttribute) {
    return new V8EventListener(frame, listener, isAttribute);
}

V8EventListener::V8EventListener(PageFrame* frame, v8::Local<v8::Object> listener, bool isAttribute)
    : V8AbstractEventListener(frame, isAttribute) {
    if (!listener.IsEmpty())
        m_listener.Reset(v8::Isolate::GetCurrent(), listener);
}

V8EventListener::~V8EventListener() {
    // Runs before the base destructor releases the frame, so the frame and its proxy can still be
    // reached here.
    if (m_frame && m_frame->proxy())
        m_frame->proxy()->listenerList().remove(this);
    m_listener.Reset();
}

// A function is used directly, even if it has a handleEvent property. For other objects
// handleEvent is read at each call, so a later assignment takes effect; a getter that throws gives
// no function.
v8::Local<v8::Function> V8EventListener::getListenerFunction() {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::Local<v8::Object> object = m_listener.Get(isolate);
    if (object.IsEmpty())
        return {};
    if (object->IsFunction())
        return object.As<v8::Function>();
    v8::Local<v8::Value> handle;
    if (object->Get(isolate->GetCurrentContext(), v8::String::NewFromUtf8Literal(isolate, "handleEvent")).ToLocal(&handle) &&
        handle->IsFunction())
        return handle.As<v8::Function>();
    return {};
}

v8::Local<v8::Value> V8EventListener::callListenerFunction(v8::Local<v8::Value> jsEvent, Event* event, bool isWindowEvent) {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::Local<v8::Function> function = getListenerFunction();
    v8::Local<v8::Object> object = m_listener.Get(isolate);
    v8::Local<v8::Object> receiver;
    if (!object.IsEmpty() && !object->IsFunction())
        receiver = object;
    else
        receiver = receiverFor(event, isWindowEvent);
    // Disconnection is tested again because reading handleEvent can run script that detaches the
    // frame. The order matters: isDisconnected also rules out a null m_frame before its proxy is
    // read.
    if (function.IsEmpty() || receiver.IsEmpty() || isDisconnected() || !m_frame->proxy())
        return {};
    v8::Local<v8::Value> result;
    v8::Local<v8::Value> argv[] = {jsEvent};
    if (!function->Call(isolate->GetCurrentContext(), receiver, 1, argv).ToLocal(&result))
        result = {};
    if (kova::EngineRuntime::isDead())
        V8Proxy::crashOnFatalError();
    return result;
}

// Identity hashes are not unique, so this only chooses a bucket and find must still compare the
// objects.
int V8ListenerList::hashOf(v8::Local<v8::Object> object) {
    const int hash = object->GetIdentityHash();
    return hash ? hash : 1;
}

// Add each listener once: a repeated add would enter it twice in its bucket, while remove takes
// out one entry. A listener without a script object is not indexed.
void V8ListenerList::add(V8EventListener* listener) {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::HandleScope scope(isolate);
    v8::Local<v8::Object> object = listener->getListenerObject();
    if (object.IsEmpty())
        return;
    const int hash = hashOf(object);
    // Both maps know the listener or neither does: one only in the buckets would stay there,
    // dangling, once the listener goes (remove finds it through its hash).
    std::vector<V8EventListener*>& bucket = m_byHash[hash];
    bucket.push_back(listener);
    try {
        m_hashOf[listener] = hash;
    } catch (...) {
        bucket.pop_back();
        if (bucket.empty())
            m_byHash.erase(hash);
        throw;
    }
}

// Uses the hash stored by add, so it works without the script object. Calling it for a listener
// that was never added does nothing.
void V8ListenerList::remove(V8EventListener* listener) {
    auto found = m_hashOf.find(listener);
    if (found == m_hashOf.end())
        return;
    auto bucket = m_byHash.find(found->second);
    if (bucket != m_byHash.end()) {
        std::vector<V8EventListener*>& listeners = bucket->second;
        auto at = std::find(listeners.begin(), listeners.end(), listener);
        if (at != listeners.end())
            listeners.erase(at);
        if (listeners.empty())
            m_byHash.erase(bucket);
    }
    m_hashOf.erase(found);
}

// The object must not be empty, since its hash is read at once. An attribute and an ordinary
// listener on the same object count as different. The result carries no new reference.
V8EventListener* V8ListenerList::find(v8::Local<v8::Object> object, bool isAttribute) {
    auto bucket = m_byHash.find(hashOf(object));
    if (bucket == m_byHash.end())
        return nullptr;
    for (V8EventListener* listener : bucket->second) {
        if (listener->isAttribute() == isAttribute && listener->getListenerObject() == object)
            return listener;
    }
    return nullptr;
}

// Looks only for non-attribute listeners. Unlike find it adds a reference, which the caller must
// release.
V8EventListener* V8ListenerList::findWrapper(v8::Local<v8::Value> value) {
    if (value.IsEmpty() || !value->IsObject())
        return nullptr;
    V8EventListener* listener = find(value.As<v8::Object>(), false);
    if (listener)
        listener->ref();
    return listener;
}

}  // namespace WebCore

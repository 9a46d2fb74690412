// The listener of an on-event attribute: its code is compiled on first use into a function whose
// scope chain is the element, then its form, then its owner document, as a browser gives attribute
// handlers. A listener whose frame has gone does nothing and has no function.
#pragma once

#include <v8.h>

#include <vector>

#include "WebCore/bindings/v8/V8EventListener.h"
#include "platform/String.h"

class Attribute;
class Element;

namespace WebCore {

class V8LazyEventListener : public V8AbstractEventListener {
public:
    // `evtParameter` names the handler's parameter "evt" in its text, else "event".
    static V8LazyEventListener* create(PageFrame* frame, const String& code, const String& functionName,
                                       bool evtParameter);
    ~V8LazyEventListener() override;

    bool isAttribute() const override { return true; }
    // The compiled function (compiled once; a failure is not retried), or empty.
    v8::Local<v8::Object> getListenerObject() override { return prepareListenerObject(); }
    // Another page that shares the element's document gets the function of a listener of the same
    // code made for it, kept while this one lives; none once this listener's own page has gone
    // and the page had made none.
    v8::Local<v8::Object> listenerObjectForPage(PageFrame* page) override;
    const String& code() const { return m_code; }
    const String& functionName() const { return m_functionName; }
    int lineNumber() const { return m_lineNumber; }
    int columnNumber() const { return m_columnNumber; }

private:
    V8LazyEventListener(PageFrame* frame, const String& code, const String& functionName, bool evtParameter);
    v8::Local<v8::Object> prepareListenerObject();
    v8::Local<v8::Value> callListenerFunction(v8::Local<v8::Value> jsEvent, Event* event, bool isWindowEvent) override;
    // The function's own "toString": the handler's text, kept as the function's data.
    void installToString(v8::Local<v8::Context> context, v8::Local<v8::Function> function);

    String m_code;
    String m_functionName;
    bool m_evtParameter;
    bool m_compiled = false;
    v8::Global<v8::Function> m_wrappedFunction;
    std::vector<V8LazyEventListener*> m_pageListeners;  // counted; one per other page
};

// The lazy listener of an element's on-event attribute, when the element's document has a frame;
// null otherwise. One reference for the caller.
EventListener* createAttributeEventListener(Element* element, Attribute* attribute);

}  // namespace WebCore

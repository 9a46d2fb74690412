// Script listeners: a script function (or an object with a "handleEvent" function) registered on
// the window, called with the window's hidden current event set around the call; and the per-proxy
// list that finds the listener of a script object again.
#pragma once

#include <v8.h>

#include <unordered_map>
#include <vector>

#include "dom/EventListener.h"
#include "platform/NativeMemoryBudget.h"

class PageFrame;

namespace WebCore {

using ::PageFrame;

class V8AbstractEventListener : public EventListener {
public:
    ~V8AbstractEventListener() override;

    void handleEvent(Event* event, bool isWindowEvent) override;
    virtual v8::Local<v8::Object> getListenerObject();
    // The script object that a script of the page of `page` gets (null page: outside any page):
    // the listener's own for its own page; none for another page, whose scripts must not reach it.
    virtual v8::Local<v8::Object> listenerObjectForPage(PageFrame* page);
    bool isDisconnected() const;
    PageFrame* frame() const { return m_frame; }

    static int liveCount();

    // What a listener holds natively: itself, its engine handles and its entries in the lists that
    // find it again. A page can make listeners without bound, so each counts in the budget.
    static constexpr uint64_t budgetBytes = 256;

protected:
    V8AbstractEventListener(PageFrame* frame, bool isAttribute);
    virtual v8::Local<v8::Value> callListenerFunction(v8::Local<v8::Value> jsEvent, Event* event, bool isWindowEvent) = 0;
    // The global for a window event, else the wrapper of the event's current target.
    static v8::Local<v8::Object> receiverFor(Event* event, bool isWindowEvent);
    void invokeEventHandler(v8::Local<v8::Context> context, Event* event, v8::Local<v8::Value> jsEvent,
                            bool isWindowEvent);

    v8::Global<v8::Object> m_listener;
    bool m_isAttribute;
    PageFrame* m_frame;  // counted
    v8::Global<v8::Context> m_context;  // weak
    // Where the parser was when an attribute listener was made (-1 without a tokenizer).
    int m_lineNumber = -1;
    int m_columnNumber = -1;
    NativeMemoryBudget::Share m_memory;
};

class V8EventListener : public V8AbstractEventListener {
public:
    static V8EventListener* create(PageFrame* frame, v8::Local<v8::Object> listener, bool isAttribute);
    ~V8EventListener() override;
    bool isAttribute() const override { return m_isAttribute; }

private:
    V8EventListener(PageFrame* frame, v8::Local<v8::Object> listener, bool isAttribute);
    v8::Local<v8::Function> getListenerFunction();
    v8::Local<v8::Value> callListenerFunction(v8::Local<v8::Value> jsEvent, Event* event, bool isWindowEvent) override;
};

// Holds no references on its listeners; a listener removes itself as it goes.
class V8ListenerList {
public:
    void add(V8EventListener* listener);
    void remove(V8EventListener* listener);
    V8EventListener* find(v8::Local<v8::Object> object, bool isAttribute);
    // A found listener gets one more reference for the caller.
    V8EventListener* findWrapper(v8::Local<v8::Value> value);
    size_t size() const { return m_hashOf.size(); }

private:
    static int hashOf(v8::Local<v8::Object> object);
    std::unordered_map<int, std::vector<V8EventListener*>> m_byHash;
    std::unordered_map<V8EventListener*, int> m_hashOf;
};

}  // namespace WebCore

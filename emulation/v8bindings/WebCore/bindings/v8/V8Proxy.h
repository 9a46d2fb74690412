// The script context of one page worker: its global is the window shadow, whose prototype is the
// page window's wrapper. Makes the context on demand, exposes the document, compiles and runs
// scripts under a try/catch, reports their exceptions and keeps one boilerplate per WrapperType.
// Emulation thread only.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/V8EventListener.h"
#include "WebCore/bindings/v8/WrapperType.h"
#include "platform/ParsedURL.h"
#include "platform/String.h"

class Document;
class Node;

class PageFrame;

namespace WebCore {

using ::PageFrame;

class DOMWindow;

struct ScriptSource {
    String text;
    ParsedURL url;  // a null text: inline code
    int startLine = 1;
};

class V8Proxy {
public:
    static constexpr int kMaxRecursionDepth = 20;

    // Its contexts queue their promise jobs in jobs (null: the isolate's own queue).
    explicit V8Proxy(PageFrame* frame, v8::MicrotaskQueue* jobs = nullptr);
    ~V8Proxy();
    V8Proxy(const V8Proxy&) = delete;
    V8Proxy& operator=(const V8Proxy&) = delete;

    bool initContextIfNeeded();
    void initContextIfNeededAndUpdateDocument();
    void updateDocument();
    v8::Local<v8::Value> evaluate(const ScriptSource& source);
    v8::Local<v8::Value> runScript(v8::Local<v8::Script> script);
    v8::Local<v8::Object> createWrapperFromCache(WrapperType type);
    void disposeContext();
    void disposeContextHandles();
    void disposeGlobal() { m_global.Reset(); }

    v8::Local<v8::Context> context() const;
    bool hasContext() const { return !m_context.IsEmpty(); }
    bool staleContext() const { return m_staleContext; }
    PageFrame* frame() const { return m_frame; }
    void clearFrame() { m_frame = nullptr; }
    V8ListenerList& listenerList() { return m_listeners; }
    // The document wrapper the global's "document" answers; empty when updateDocument removed it.
    v8::Local<v8::Object> documentWrapper() const;
    void setDocumentWrapper(v8::Local<v8::Object> wrapper);
    int recursionDepth() const { return m_recursionDepth; }

    static v8::Local<v8::Value> throwError(int type, const char* message);
    static DOMWindow* retrieveWindow(v8::Local<v8::Context> context);
    static PageFrame* retrievePageFrameForCallingContext();
    static PageFrame* retrievePageFrameForEnteredContext();
    // The frame of the current context's page; null outside a page context.
    static PageFrame* retrievePageFrameForCurrentContext();
    // The frame through which the current page reaches the document: the page's own frame when it
    // serves that document (page workers may share one, whose frame link names the one initialised
    // last), else the document's frame.
    static PageFrame* frameOfDocument(Document* document);
    static v8::Local<v8::Context> contextForFrame(PageFrame* frame);
    static bool handleOutOfMemory();
    static void reportException(v8::Isolate* isolate, const v8::TryCatch& tryCatch);
    [[noreturn]] static void crashOnFatalError();
    static void failedAccessCheckCallback(v8::Local<v8::Object> target, v8::AccessType type, v8::Local<v8::Value> data);

    static int liveCount();

private:
    bool createNewContext();
    bool installHiddenObjectPrototype(v8::Local<v8::Context> context);
    bool installDOMWindow(v8::Local<v8::Context> context, DOMWindow* window);
    void replaceEngineGlobals(v8::Local<v8::Context> context);

    bool m_staleContext = false;
    PageFrame* m_frame;
    v8::MicrotaskQueue* const m_jobs;
    v8::Global<v8::Context> m_context;
    v8::Global<v8::Array> m_boilerplates;
    v8::Global<v8::Object> m_global;
    v8::Global<v8::Object> m_document;
    V8ListenerList m_listeners;
    int m_recursionDepth = 0;
};

// The window of an object: the object itself or the first of its prototypes that is a window
// wrapper; null when there is none.
DOMWindow* windowOfObject(v8::Local<v8::Object> object);
v8::Local<v8::Object> windowWrapperOfObject(v8::Local<v8::Object> object);

}  // namespace WebCore

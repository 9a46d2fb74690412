// The browsing frame of one page worker: its window, its document, its script proxy and the worker
// that owns it. Counted: the worker holds one reference and every script listener holds one.
#pragma once

#include <unordered_set>

#include "platform/RefCounted.h"

class Document;

namespace kova {
class JSScriptWorker;
}

namespace WebCore {
class DOMWindow;
class V8Proxy;
}  // namespace WebCore

// In the global namespace, where the DOM's documents name their frame.
class PageFrame : public RefCounted<PageFrame> {
    friend class WTF::RefCounted<PageFrame>;

public:
    // Reference count 1, every link empty.
    static PageFrame* create();

    // The frame's window, made on first use; null only after detach().
    WebCore::DOMWindow* domWindow();
    WebCore::DOMWindow* existingDOMWindow() const { return m_domWindow; }
    // The current window goes to the former windows; the new one (referenced) replaces it.
    void setDOMWindow(WebCore::DOMWindow* window);

    Document* document() const { return m_document; }
    void setDocument(Document* document) { m_document = document; }
    WebCore::V8Proxy* proxy() const { return m_proxy; }
    void setProxy(WebCore::V8Proxy* proxy) { m_proxy = proxy; }
    kova::JSScriptWorker* worker() const { return m_worker; }
    void setWorker(kova::JSScriptWorker* worker) { m_worker = worker; }

    // The owner lets go: proxy, document and worker links are cleared, and the window is released.
    // A document linked to this frame is linked to the frame made last of those still serving it
    // (page workers may share a document), else to none. Listeners still holding the frame find it
    // empty.
    void detach();
    bool detached() const { return m_detached; }

    static int liveCount();

private:
    PageFrame();
    ~PageFrame();
    PageFrame* lastOtherFrameOf(Document* document) const;

    WebCore::DOMWindow* m_domWindow = nullptr;
    std::unordered_set<WebCore::DOMWindow*> m_formerWindows;
    Document* m_document = nullptr;
    WebCore::V8Proxy* m_proxy = nullptr;
    kova::JSScriptWorker* m_worker = nullptr;
    bool m_detached = false;
};

namespace WebCore {
using ::PageFrame;
}  // namespace WebCore

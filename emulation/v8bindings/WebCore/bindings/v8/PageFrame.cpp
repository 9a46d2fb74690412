#include "WebCore/bindings/v8/PageFrame.h"

#include "WebCore/bindings/v8/DOMWindow.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "dom/Document.h"

using WebCore::DOMWindow;

namespace {
int livePageFrames = 0;
}

PageFrame* PageFrame::create() { return new PageFrame; }

PageFrame::PageFrame() { ++livePageFrames; }

PageFrame::~PageFrame() {
    detach();
    --livePageFrames;
}

int PageFrame::liveCount() { return livePageFrames; }

DOMWindow* PageFrame::domWindow() {
    if (!m_domWindow && !m_detached)
        m_domWindow = DOMWindow::create(this);
    return m_domWindow;
}

void PageFrame::setDOMWindow(DOMWindow* window) {
    if (m_domWindow)
        m_formerWindows.insert(m_domWindow);
    if (window)
        window->ref();
    DOMWindow* old = m_domWindow;
    m_domWindow = window;
    if (old) {
        old->disconnectFrame();
        old->deref();
    }
}

void PageFrame::detach() {
    m_detached = true;
    if (m_proxy)
        m_proxy->clearFrame();
    m_proxy = nullptr;
    m_worker = nullptr;
    if (m_document && m_document->frame() == this)
        m_document->setFrame(nullptr);
    m_document = nullptr;
    m_formerWindows.clear();
    if (DOMWindow* window = m_domWindow) {
        m_domWindow = nullptr;
        window->disconnectFrame();
        window->deref();
    }
}


/*
 * Ties a page's window, document, proxy and worker together and unties them in detach(). A
 * process-wide list under a mutex holds each frame from constructor to destructor, for the live
 * count and for finding another frame that serves the same document.
 */
#include "WebCore/bindings/v8/PageFrame.h"

#include <algorithm>
#include <vector>

#include "WebCore/bindings/v8/DOMWindow.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "dom/Document.h"
#include "platform/Mutex.h"

using WebCore::DOMWindow;

namespace {

// The live frames in order of creation; never destroyed, as a frame may go during exit.
struct LiveFrames {
    Mutex mutex;
    std::vector<PageFrame*> frames;
};

LiveFrames& liveFrames() {
    static LiveFrames* live = new LiveFrames;
    return *live;
}

}  // namespace

PageFrame* PageFrame::create() { return new PageFrame; }

PageFrame::PageFrame() {
    LiveFrames& live = liveFrames();
    MutexLocker lock(live.mutex);
    live.frames.push_back(this);
}

PageFrame::~PageFrame() {
    // This may take the list's mutex through lastOtherFrameOf(), so it has to run before the lock
    // below.
    detach();
    LiveFrames& live = liveFrames();
    MutexLocker lock(live.mutex);
    live.frames.erase(std::find(live.frames.begin(), live.frames.end(), this));
}

int PageFrame::liveCount() {
    LiveFrames& live = liveFrames();
    MutexLocker lock(live.mutex);
    return static_cast<int>(live.frames.size());
}

PageFrame* PageFrame::lastOtherFrameOf(Document* document) const {
    LiveFrames& live = liveFrames();
    MutexLocker lock(live.mutex);
    for (auto it = live.frames.rbegin(); it != live.frames.rend(); ++it) {
        if (*it != this && (*it)->m_document == document)
            return *it;
    }
    return nullptr;
}

DOMWindow* PageFrame::domWindow() {
    if (!m_domWindow && !m_detached)
        m_domWindow = DOMWindow::create(this);
    return m_domWindow;
}

void PageFrame::setDOMWindow(DOMWindow* window) {
    // Remembered by address only: the reference is given back below, so the pointer must not be
    // followed.
    if (m_domWindow)
        m_formerWindows.insert(m_domWindow);
    // Taking this reference before releasing the old one keeps the window alive when the current
    // one is passed again.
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
        m_document->setFrame(lastOtherFrameOf(m_document));
    m_document = nullptr;
    m_formerWindows.clear();
    if (DOMWindow* window = m_domWindow) {
        // The link is cleared before the release, and a second detach() finds nothing left to
        // release.
        m_domWindow = nullptr;
        window->disconnectFrame();
        window->deref();
    }
}


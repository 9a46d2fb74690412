#include "worker/js_script_worker.h"

#include <lumo-engine.h>
#include <v8.h>

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/DOMWindow.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "activex/generic_object_register.h"
#include "activex/global_hook_splice.h"
#include "css/MediaFeatureNames.h"
#include "dom/Document.h"
#include "dom/QualifiedName.h"
#include "dom/XmlNamespaceAtom.h"
#include "engine/engine_runtime.h"
#include "events/host_events.h"
#include "html/HTMLNames.h"
#include "platform/InternedString.h"
#include "thread/emulate_thread.h"
#include "worker/current_worker.h"
#include "worker/eval_silence.h"
#include "worker/v8_proxy_java.h"

namespace kova {

namespace {

constexpr const char* kLogFile = "JSScriptWorker";
constexpr uintptr_t kStackReserve = 0xBF000;

void logNotReady() { KOVA_LOG(4, kLogFile) << "V8 envirnoment is not ready"; }

void setStackLimit(v8::Isolate* isolate) {
    char here = 0;
    const auto address = reinterpret_cast<uintptr_t>(&here);
    const uintptr_t limit = address - kStackReserve;
    KOVA_LOG(1, kLogFile) << "[V8 Stack] current address=[" << static_cast<const void*>(&here)
                          << "], stack limit=[" << reinterpret_cast<const void*>(limit) << "]";
    isolate->SetStackLimit(limit);
}

// A page frame with every link empty, once the name tables a page needs stand (each returns at
// once after its first run).
LumoWorker* newWorkerHandle() {
    static std::atomic<uintptr_t> last{0};
    return reinterpret_cast<LumoWorker*>(++last);
}

PageFrame* createPageFrame() {
    InternedString::init();
    HTMLNameTables::init();
    QualifiedName::init();
    MediaFeatureNames::init();
    XmlNamespaceAtom::init();
    return PageFrame::create();
}

}  // namespace

JSScriptWorker::JSScriptWorker(V8EmulateThread* thread, void* document, void* behaviorRoot)
    : thread_(thread),
      handle_(newWorkerHandle()),
      cycle_(thread ? thread->cycle() : 0),
      document_(document),
      behaviorRoot_(behaviorRoot) {
    addLiveWorker(this);
}

JSScriptWorker::~JSScriptWorker() {
    KOVA_LOG(1, kLogFile) << "Worker address is " << static_cast<const void*>(this);
    removeLiveWorker(this);
    // Still held only when the emulation thread never released this worker: the queue stays with the
    // isolate that may still use it.
    static_cast<void>(jobs_.release());
}

bool JSScriptWorker::initWorker(int mode) {
    KOVA_LOG(1, kLogFile) << "Enter JSScriptWorker::initWorker";
    if (initialised_) {
        KOVA_LOG(1, kLogFile) << "Worker has been inited, return!";
        return false;
    }
    return thread_->triggerInitWorker(this, mode);
}

bool JSScriptWorker::createNewContext() {
    if (!initialised_) {
        KOVA_LOG(1, kLogFile) << "Worker has not been inited, return!";
        return false;
    }
    KOVA_LOG(1, kLogFile) << "Enter JSScriptWorker::createNewContext";
    return thread_->triggerCreateContext(this);
}

void JSScriptWorker::emulateScript(const std::u16string& script, int timeoutMs) {
    if (!initialised_) {
        KOVA_LOG(1, kLogFile) << "Worker has not been inited, return!";
        return;
    }
    KOVA_LOG(1, kLogFile) << "Enter JSScriptWorker::emulateScript";
    thread_->triggerEmulateScript(this, script, timeoutMs);
}

void JSScriptWorker::clearContext() {
    if (!initialised_) {
        KOVA_LOG(1, kLogFile) << "Worker has not been inited, return!";
        return;
    }
    KOVA_LOG(1, kLogFile) << "Enter JSScriptWorker::clearContext";
    thread_->triggerClearContext(this);
}

bool JSScriptWorker::installGlobalHook(const char* name) {
    if (!initialised_) {
        KOVA_LOG(1, kLogFile) << "Worker has not been inited, return!";
        return false;
    }
    KOVA_LOG(1, kLogFile) << "Enter JSScriptWorker::installGlobalHook";
    return thread_->triggerInstallGlobalHook(this, name);
}

bool JSScriptWorker::releaseOnEmulationThread(bool untilHeld) {
    return thread_->triggerReleaseWorker(this, untilHeld);
}

bool JSScriptWorker::doInitWorker(int mode) {
    setCurrentWorker(this);
    mode_ = mode;
    if (!jobs_)
        jobs_ = EngineRuntime::newJobQueue(v8::Isolate::GetCurrent());
    if (mode == kPage) {
        KOVA_LOG(1, kLogFile) << "Init worker for HTML";
        auto* document = static_cast<Document*>(document_);
        if (!document)
            return false;
        releasePageFrame();
        pageFrame_ = createPageFrame();
        pageDocument_ = document;
        document->setFrame(pageFrame_);
        pageFrame_->setDocument(document);
        // The frame holds the window; this reference goes however the rest ends.
        const CountedPtr<WebCore::DOMWindow> window = adoptRef(WebCore::DOMWindow::create(pageFrame_));
        pageFrame_->setDOMWindow(window.get());
        pageFrame_->setWorker(this);
        if (!proxy_) {
            proxy_ = std::make_unique<WebCore::V8Proxy>(pageFrame_, jobs_.get());
            pageFrame_->setProxy(proxy_.get());
        }
        return true;
    }
    if (mode == kWithoutDocument) {
        KOVA_LOG(1, kLogFile) << "Init worker without dom ";
        if (!proxyJava_)
            proxyJava_ = std::make_unique<V8Proxy_java>(jobs_.get());
    }
    return true;
}

bool JSScriptWorker::doCreateNewContext() {
    setCurrentWorker(this);
    if (mode_ == kPage) {
        KOVA_LOG(1, kLogFile) << "Creating HTML type V8 context";
        if (!pageProxyReady())
            return false;
        v8::Isolate* isolate = v8::Isolate::GetCurrent();
        v8::HandleScope scope(isolate);
        WebCore::setCurrentProxyKey(proxy_.get());
        if (proxy_->hasContext() && !isolate->IsExecutionTerminating() && !proxy_->staleContext()) {
            KOVA_LOG(1, kLogFile) << " HTML type V8 context already exist , only update document here";
            proxy_->initContextIfNeededAndUpdateDocument();
            return true;
        }
        proxy_->disposeContext();
        proxy_->disposeGlobal();  // a new global object for the new context
        setStackLimit(isolate);
        if (!proxy_->initContextIfNeeded()) {
            KOVA_LOG(4, kLogFile) << "m_proxy->initContextIfNeeded() failed";
            return false;
        }
        if (!proxy_->hasContext()) {
            KOVA_LOG(1, kLogFile) << "Can't create context! Exit!";
            return false;
        }
        KOVA_LOG(1, kLogFile) << "Create New HTML type V8 context success";
        // A page context throws a catchable Error at its first shell-code hit.
        v8::SuspendShellCodeCheck(0);
        v8::SetShellCodeThrow(1);
        return true;
    }
    if (mode_ != kWithoutDocument)
        return false;
    KOVA_LOG(1, kLogFile) << "Creating JAVA type V8 context";
    if (!proxyJava_ || EngineRuntime::isDead()) {
        logNotReady();
        return false;
    }
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::HandleScope scope(isolate);
    if (proxyJava_->hasContext()) {
        KOVA_LOG(1, kLogFile) << "JAVA type V8 context already exist ";
        return true;
    }
    setStackLimit(isolate);
    if (!proxyJava_->initContextIfNeeded()) {
        KOVA_LOG(1, kLogFile) << "m_proxy_java->initContextIfNeeded() fail";
        return false;
    }
    KOVA_LOG(1, kLogFile) << "Create New JAVA type V8 context success";
    // A new context re-arms the shell-code report; without a document it is reported, not thrown.
    v8::SuspendShellCodeCheck(0);
    v8::SetShellCodeThrow(0);
    return true;
}

bool JSScriptWorker::javaContextReady(const char* startLine) {
    KOVA_LOG(1, kLogFile) << startLine;
    if (!proxyJava_ || EngineRuntime::isDead()) {
        logNotReady();
        return false;
    }
    if (!proxyJava_->hasContext()) {
        KOVA_LOG(1, kLogFile) << "V8Context is empty, do not emulate the script";
        return false;
    }
    return true;
}

void JSScriptWorker::doEmulateScript(const std::u16string& script) {
    setCurrentWorker(this);
    setEvalSilence(false);
    if (mode_ == kPage) {
        KOVA_LOG(1, kLogFile) << "start to emulate JS for HTML/JS";
        if (!pageProxyReady())
            return;
        v8::Isolate* isolate = v8::Isolate::GetCurrent();
        v8::HandleScope scope(isolate);
        if (!proxy_->hasContext()) {
            KOVA_LOG(1, kLogFile) << "V8Context is empty, do not emulate the script";
            return;
        }
        WebCore::setCurrentProxyKey(proxy_.get());
        v8::Context::Scope entered(proxy_->context());
        proxy_->evaluate(WebCore::ScriptSource{String(script.data(), script.size()), ParsedURL(), 1});
        KOVA_LOG(1, kLogFile) << "suscess emulate JS for HTML/JS";
    } else if (mode_ == kWithoutDocument && javaContextReady("start to emulate JS without DOM")) {
        proxyJava_->run(script);
        KOVA_LOG(1, kLogFile) << "success emulate JS without DOM";
    }
}

void JSScriptWorker::doClearContext() {
    setCurrentWorker(this);
    if (mode_ == kPage) {
        if (!pageProxyReady())
            return;
        v8::HandleScope scope(v8::Isolate::GetCurrent());
        if (proxy_->hasContext()) {
            KOVA_LOG(1, kLogFile) << "Clear V8 context";
            proxy_->disposeContext();
            proxy_->disposeGlobal();
            KOVA_LOG(1, kLogFile) << "Clear Dom map here";
        } else {
            KOVA_LOG(1, kLogFile) << "V8Context is empty, do not clear context here";
        }
        // The wrappers released are this worker's own, never those of the worker served last.
        WebCore::setCurrentProxyKey(proxy_.get());
        WebCore::removeAllDOMObjectsInCurrentThread();
    } else if (mode_ == kWithoutDocument && javaContextReady("start to clear JSEngine without DOM")) {
        proxyJava_->resetFakeNode();
        proxyJava_->disposeContext();
        KOVA_LOG(1, kLogFile) << "end of clear JSEngine without DOM";
    }
}

void JSScriptWorker::ClearIsolateResource() {
    KOVA_LOG(1, kLogFile) << "Enter ClearIsolateResource";
    releaseEngineResources();
    KOVA_LOG(1, kLogFile) << "Exit ClearIsolateResource";
}

bool JSScriptWorker::doInstallGlobalHook(const char* name) {
    // The global hook object lives in page contexts only.
    if (!name || !pageProxyReady())
        return false;
    setCurrentWorker(this);
    v8::HandleScope scope(v8::Isolate::GetCurrent());
    if (!proxy_->hasContext())
        return false;
    return spliceGlobalHook(proxy_->context(), this, name);
}

bool JSScriptWorker::pageProxyReady() const {
    if (proxy_ && !EngineRuntime::isDead())
        return true;
    logNotReady();
    return false;
}

void JSScriptWorker::releasePageFrame() {
    if (PageFrame* frame = pageFrame_) {
        pageFrame_ = nullptr;
        frame->detach();
        frame->deref();
    }
}

void JSScriptWorker::releaseEngineResources() {
    releasePageFrame();
    if (proxy_) {
        v8::HandleScope scope(v8::Isolate::GetCurrent());
        proxy_.reset();
    }
    proxyJava_.reset();
    jobs_.reset();  // their contexts are detached: the jobs still queued go unrun
    GenericObjectRegister::instance().releaseWorker(this);
    pageDocument_ = nullptr;
}

}  // namespace kova

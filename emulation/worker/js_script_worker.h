// One emulation job of the host: a page (mode 0) or bare JavaScript (mode 1).
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "lumo64.h"
#include "platform/CountedPtr.h"

class Document;
class PageFrame;

namespace v8 {
class MicrotaskQueue;
}

namespace WebCore {
class V8Proxy;
}

namespace kova {

class V8EmulateThread;
class V8Proxy_java;

class JSScriptWorker {
public:
    enum Mode { kPage = 0, kWithoutDocument = 1 };

    JSScriptWorker(V8EmulateThread* thread, void* document, void* behaviorRoot);
    ~JSScriptWorker();  // out of line: the page proxy is complete there
    JSScriptWorker(const JSScriptWorker&) = delete;
    JSScriptWorker& operator=(const JSScriptWorker&) = delete;

    // Host side: post a request and wait for the reply.
    bool initWorker(int mode);
    bool createNewContext();
    void emulateScript(const std::u16string& script, int timeoutMs);
    void clearContext();
    bool installGlobalHook(const char* name);
    // The final release of the engine objects, on the emulation thread, waiting without a limit or,
    // with untilHeld, until the thread is held in a host callback (V8EmulateThread::
    // triggerReleaseWorker). False when not answered: the thread may still be releasing.
    bool releaseOnEmulationThread(bool untilHeld = false);

    // Emulation-thread side.
    bool doInitWorker(int mode);
    bool doCreateNewContext();
    void doEmulateScript(const std::u16string& script);
    void doClearContext();
    void ClearIsolateResource();
    bool doInstallGlobalHook(const char* name);
    // Drops every engine object (proxies, contexts), the generic objects registered for this
    // worker, and the page's hold on its document; safe to repeat.
    void releaseEngineResources();

    // The host's handle of this worker: a number no other worker of the process gets, never an
    // address (a released handle cannot come back as a later worker).
    LumoWorker* handle() const { return handle_; }
    // The number of the emulation thread the worker was made for (0: none).
    unsigned cycle() const { return cycle_; }
    void markInitialised() { initialised_ = true; }
    bool initialised() const { return initialised_; }
    int mode() const { return mode_; }
    void* document() const { return document_; }
    void* behaviorRoot() const { return behaviorRoot_; }
    // The queue of this worker's promise jobs, shared by its contexts; null before the initialisation
    // and after the release of its engine objects, which drops the jobs still queued.
    v8::MicrotaskQueue* jobQueue() const { return jobs_.get(); }

private:
    // Logs startLine; true when the context without a document can be used (else logs why not).
    bool javaContextReady(const char* startLine);
    // True when the page proxy exists and the engine lives (else logs why not).
    bool pageProxyReady() const;
    // The page frame is detached first, so listeners still holding it reach no freed object.
    void releasePageFrame();

    V8EmulateThread* const thread_;
    LumoWorker* const handle_;
    const unsigned cycle_;
    std::atomic<bool> initialised_{false};
    void* const document_;
    void* const behaviorRoot_;
    int mode_ = kPage;
    // Before the proxies: it outlives their contexts.
    std::unique_ptr<v8::MicrotaskQueue> jobs_;
    std::unique_ptr<V8Proxy_java> proxyJava_;
    PageFrame* pageFrame_ = nullptr;  // one reference
    // The page keeps its document alive while its frame lives, also after ReleaseDocument.
    CountedPtr<Document> pageDocument_;
    std::unique_ptr<WebCore::V8Proxy> proxy_;
};

}  // namespace kova

#include "worker/js_script_worker.h"

#include <lumo-engine.h>
#include <v8.h>

#include "activex/generic_object_register.h"
#include "engine/engine_runtime.h"
#include "events/host_events.h"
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

}  // namespace

JSScriptWorker::JSScriptWorker(V8EmulateThread* thread, void* document, void* behaviorRoot)
    : thread_(thread), document_(document), behaviorRoot_(behaviorRoot) {
    addLiveWorker(this);
}

JSScriptWorker::~JSScriptWorker() {
    KOVA_LOG(1, kLogFile) << "Worker address is " << static_cast<const void*>(this);
    removeLiveWorker(this);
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

void JSScriptWorker::releaseOnEmulationThread() { thread_->triggerReleaseWorker(this); }

bool JSScriptWorker::doInitWorker(int mode) {
    setCurrentWorker(this);
    mode_ = mode;
    if (mode == kPage) {
        KOVA_LOG(1, kLogFile) << "Init worker for HTML";
        // The page frame, window and page proxy come with the page bindings; until then a page
        // worker cannot be initialised.
        return false;
    }
    if (mode == kWithoutDocument) {
        KOVA_LOG(1, kLogFile) << "Init worker without dom ";
        if (!proxyJava_)
            proxyJava_ = std::make_unique<V8Proxy_java>();
    }
    return true;
}

bool JSScriptWorker::doCreateNewContext() {
    setCurrentWorker(this);
    if (mode_ == kPage) {
        KOVA_LOG(1, kLogFile) << "Creating HTML type V8 context";
        logNotReady();  // no page proxy without the page bindings
        return false;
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
        logNotReady();
    } else if (mode_ == kWithoutDocument && javaContextReady("start to emulate JS without DOM")) {
        proxyJava_->run(script);
        KOVA_LOG(1, kLogFile) << "success emulate JS without DOM";
    }
}

void JSScriptWorker::doClearContext() {
    setCurrentWorker(this);
    if (mode_ == kPage) {
        logNotReady();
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
    logNotReady();
    return false;
}

void JSScriptWorker::releaseEngineResources() {
    proxyJava_.reset();
    GenericObjectRegister::instance().releaseWorker(this);
}

}  // namespace kova

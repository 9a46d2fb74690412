#include "thread/emulate_thread.h"

#include <v8.h>

#include <algorithm>
#include <atomic>
#include <new>

#include "WebCore/bindings/v8/DOMData.h"
#include "activex/v8_generic_object.h"
#include "engine/cached_functions.h"
#include "engine/engine_runtime.h"
#include "engine/host_bindings.h"
#include "engine/library_state.h"
#include "events/host_events.h"
#include "options/engine_options.h"
#include "thread/semaphore.h"
#include "thread/state_event.h"
#include "worker/current_worker.h"
#include "worker/js_script_worker.h"
#include "worker/v8_fake_node_js.h"

namespace kova {

namespace {

constexpr const char* kLogFile = "JSScriptWorker";
constexpr int kExitReplyMs = 1000;
constexpr uint32_t kExitJoinMs = 2000;
constexpr int kMinimumRepeatWaitMs = 10;

std::atomic<int> templateGenerationCounter{0};
thread_local bool isEmulationThread = false;

}  // namespace

// Everything the thread touches lives here, shared with the thread, so that a thread detached
// while the owning object is freed never reaches freed memory.
struct V8EmulateThread::Channel {
    CStateEvent mailbox;
    CSemaphore reply;
    std::atomic<bool> stopping{false};
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> abandoned{false};
    uint32_t idleIntervalMs = kDefaultIdleIntervalMs;

    JSScriptWorker* pendingWorker = nullptr;
    int mode = 0;
    std::u16string script;
    std::string hookName;
    void* documentToRelease = nullptr;

    v8::Isolate* isolate = nullptr;
    bool isolateEntered = false;

    void run();
    void serve(int id);
    void initWorker();
    void disposeIsolate();
};

void V8EmulateThread::Channel::run() {
    isEmulationThread = true;
    while (!stopRequested) {
        if (int32_t option = EngineOptions::instance().idleIntervalMs())
            idleIntervalMs = static_cast<uint32_t>(option);
        KOVA_LOG(1, kLogFile) << "idle_check_time_interval_ is " << idleIntervalMs;
        const int id = mailbox.Wait(idleIntervalMs);
        if (id == CStateEvent::kEmpty) {
            KOVA_LOG(0, kLogFile) << "Event: Timeout: idle check rountine!";
            continue;
        }
        if (id == EVENT_EXIT) {
            stopping = true;
            disposeIsolate();
            reply.Release();
            return;
        }
        serve(id);
    }
    stopping = true;
    if (abandoned)
        return;
    disposeIsolate();
    reply.Release();
}

void V8EmulateThread::Channel::serve(int id) {
    if (isolate)
        isolate->CancelTerminateExecution();  // a time-out that fired as the last run ended
    switch (id) {
    case EVENT_INIT_WORKER:
        KOVA_LOG(0, kLogFile) << "Event: EVENT_INIT_WORKER";
        initWorker();
        break;
    case EVENT_CREATE_CONTEXT:
        KOVA_LOG(0, kLogFile) << "Event: EVENT_CREATE_CONTEXT";
        if (pendingWorker->doCreateNewContext())
            KOVA_LOG(1, kLogFile) << "Create New Context success";
        break;
    case EVENT_EMULATE_SCRIPT:
        KOVA_LOG(0, kLogFile) << "[JSEmulator]Event: EVENT_EMULATE_SCRIPT";
        pendingWorker->doEmulateScript(script);
        script.clear();
        break;
    case EVENT_CLEAR_CONTEXT:
        KOVA_LOG(0, kLogFile) << "Event: EVENT_CLEAR_CONTEXT";
        pendingWorker->doClearContext();
        pendingWorker->ClearIsolateResource();
        break;
    case EVENT_INSTALL_GLOBAL_HOOK:
        KOVA_LOG(0, kLogFile) << "Event: EVENT_INSTALL_GLOBAL_HOOK";
        pendingWorker->doInstallGlobalHook(hookName.c_str());
        break;
    case EVENT_RELEASE_DOCUMENT:
        releaseDocumentFromRegistry(documentToRelease);
        break;
    case EVENT_RELEASE_WORKER:
        KOVA_LOG(0, kLogFile) << "Event: EVENT_RELEASE_WORKER";
        pendingWorker->releaseEngineResources();
        break;
    default:
        KOVA_LOG(0, kLogFile) << "UnKnown signal! Clean resource and exit";
        return;
    }
    if (isolate)
        EngineRuntime::runPendingTasks(isolate);
    reply.Release();
}

void V8EmulateThread::Channel::initWorker() {
    if (!isolate) {
        isolate = EngineRuntime::createEmulationIsolate();
        if (isolate) {
            ++templateGenerationCounter;
            WebCore::installWrapperGCHooks(isolate);
        } else {
            KOVA_LOG(4, kLogFile) << "V8 envirnoment is not ready";
        }
    }
    if (isolate && !isolateEntered) {
        isolate->Enter();
        isolateEntered = true;
    }
    if (pendingWorker->doInitWorker(mode)) {
        pendingWorker->markInitialised();
        KOVA_LOG(1, kLogFile) << "Init Worker success";
    }
}

void V8EmulateThread::Channel::disposeIsolate() {
    if (!isolate) {
        KOVA_LOG(1, kLogFile) << "Isolate is null!";
        return;
    }
    releaseEngineResourcesOfLiveWorkers();
    EngineRuntime::runPendingTasks(isolate);
    V8FakeNodeJS::reset();
    CachedFunction::releaseAll();
    HostBindings::releaseAll(isolate);
    V8GenericObject::releaseTemplates();
    WebCore::releaseBindingsEngineObjects();
    if (isolateEntered)
        isolate->Exit();
    EngineRuntime::disposeEmulationIsolate(isolate);
    isolate = nullptr;
    isolateEntered = false;
}

V8EmulateThread::V8EmulateThread() : channel_(std::make_shared<Channel>()) {
    std::shared_ptr<Channel> channel = channel_;
    thread_.start(kStackBytes, [channel] { channel->run(); });
}

V8EmulateThread::~V8EmulateThread() {
    if (!channel_->stopping) {
        channel_->mailbox.Set(EVENT_EXIT);
        channel_->reply.Wait(kExitReplyMs);
    }
    channel_->stopRequested = true;
    thread_.joinOrDetach(kExitJoinMs);
}

bool V8EmulateThread::post(JSScriptWorker* worker, int id, const char* name, int timeoutMs) {
    if (channel_->stopping)
        return false;
    KOVA_LOG(0, kLogFile) << "TriggerEvent: " << name;
    channel_->pendingWorker = worker;
    channel_->mailbox.Set(id);
    channel_->reply.Wait(timeoutMs);
    channel_->pendingWorker = nullptr;
    KOVA_LOG(0, kLogFile) << "ExitEvent: " << name;
    return true;
}

bool V8EmulateThread::triggerInitWorker(JSScriptWorker* worker, int mode) {
    channel_->mode = mode;
    return post(worker, EVENT_INIT_WORKER, "EVENT_INIT_WORKER", -1);
}

bool V8EmulateThread::triggerCreateContext(JSScriptWorker* worker) {
    return post(worker, EVENT_CREATE_CONTEXT, "EVENT_CREATE_CONTEXT", -1);
}

bool V8EmulateThread::triggerClearContext(JSScriptWorker* worker) {
    return post(worker, EVENT_CLEAR_CONTEXT, "EVENT_CLEAR_CONTEXT", -1);
}

bool V8EmulateThread::triggerInstallGlobalHook(JSScriptWorker* worker, const char* name) {
    if (!channel_->stopping)
        channel_->hookName = name;
    return post(worker, EVENT_INSTALL_GLOBAL_HOOK, "EVENT_INSTALL_GLOBAL_HOOK", -1);
}

bool V8EmulateThread::triggerReleaseDocument(void* document) {
    channel_->documentToRelease = document;
    return post(nullptr, EVENT_RELEASE_DOCUMENT, "EVENT_RELEASE_DOCUMENT", -1);
}

bool V8EmulateThread::triggerReleaseWorker(JSScriptWorker* worker) {
    return post(worker, EVENT_RELEASE_WORKER, "EVENT_RELEASE_WORKER", -1);
}

bool V8EmulateThread::triggerRaw(int id, int timeoutMs) {
    if (channel_->stopping)
        return false;
    channel_->mailbox.Set(id);
    return channel_->reply.Wait(timeoutMs);
}

void V8EmulateThread::triggerEmulateScript(JSScriptWorker* worker, const std::u16string& script, int timeoutMs) {
    Channel& channel = *channel_;
    if (channel.stopping)
        return;
    try {
        channel.script = script;
    } catch (const std::bad_alloc&) {
        KOVA_LOG(3, kLogFile) << "Fail to allocate memory for script_source_";
    }
    channel.pendingWorker = worker;
    channel.mailbox.Set(EVENT_EMULATE_SCRIPT);
    if (channel.reply.Wait(timeoutMs)) {
        KOVA_LOG(1, kLogFile) << "[QA_Auto] " << "Script emulation finished in time";
    } else {
        if (channel.stopping)
            return;
        KOVA_LOG(1, kLogFile) << "[QA_Auto] " << "timeout, terminate the running script.";
        const int repeatWaitMs = std::max(timeoutMs, kMinimumRepeatWaitMs);
        for (;;) {
            EngineRuntime::terminateEmulation();
            if (channel.reply.Wait(repeatWaitMs))
                break;
            KOVA_LOG(2, kLogFile) << "still alive after termination terminate again";
        }
    }
    channel.pendingWorker = nullptr;
    KOVA_LOG(0, kLogFile) << "ExitEvent: EVENT_EMULATE_SCRIPT";
}

void V8EmulateThread::abandon() {
    channel_->stopping = true;
    channel_->abandoned = true;
    channel_->stopRequested = true;
}

bool V8EmulateThread::onEmulationThread() { return isEmulationThread; }

int V8EmulateThread::templateGeneration() { return templateGenerationCounter; }

}  // namespace kova

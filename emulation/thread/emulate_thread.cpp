#include "thread/emulate_thread.h"

#include <v8.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>

#include "WebCore/bindings/v8/DOMData.h"
#include "activex/v8_generic_object.h"
#include "engine/cached_functions.h"
#include "engine/engine_runtime.h"
#include "engine/host_bindings.h"
#include "engine/native_memory_handlers.h"
#include "engine/termination_request.h"
#include "engine/library_state.h"
#include "events/host_events.h"
#include "options/engine_options.h"
#include "os/deadline.h"
#include "thread/semaphore.h"
#include "thread/state_event.h"
#include "worker/current_worker.h"
#include "worker/js_script_worker.h"
#include "worker/v8_fake_node_js.h"

namespace kova {

namespace {

constexpr const char* kLogFile = "JSScriptWorker";
constexpr int kMinimumRepeatWaitMs = 10;

std::atomic<int> templateGenerationCounter{0};
std::atomic<int> threadsLeftRunning{0};

// The line the thread logs as it takes a request (empty: none); null for an id it does not serve.
const char* eventLine(int id) {
    switch (id) {
    case EVENT_INIT_WORKER: return "Event: EVENT_INIT_WORKER";
    case EVENT_CREATE_CONTEXT: return "Event: EVENT_CREATE_CONTEXT";
    case EVENT_EMULATE_SCRIPT: return "[JSEmulator]Event: EVENT_EMULATE_SCRIPT";
    case EVENT_CLEAR_CONTEXT: return "Event: EVENT_CLEAR_CONTEXT";
    case EVENT_INSTALL_GLOBAL_HOOK: return "Event: EVENT_INSTALL_GLOBAL_HOOK";
    case EVENT_RELEASE_DOCUMENT: return "";
    case EVENT_RELEASE_WORKER: return "Event: EVENT_RELEASE_WORKER";
    default: return nullptr;
    }
}

thread_local bool isEmulationThread = false;
thread_local bool servingScriptRun = false;

}  // namespace

// Everything the thread touches lives here, shared with the thread, so that a thread detached
// while the owning object is freed never reaches freed memory.
struct V8EmulateThread::Channel {
    CStateEvent mailbox;
    CSemaphore reply;
    std::atomic<bool> stopping{false};
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> abandoned{false};
    // Whether the body has returned, and whether the thread counts as left running; guarded.
    std::mutex endMutex;
    bool ended = false;
    bool leftRunning = false;
    uint32_t idleIntervalMs = kDefaultIdleIntervalMs;

    JSScriptWorker* pendingWorker = nullptr;
    int mode = 0;
    std::u16string script;
    std::string hookName;
    void* documentToRelease = nullptr;

    v8::Isolate* isolate = nullptr;
    bool isolateEntered = false;

    void run();
    void beginPass();
    void markEnded();
    void markLeftRunning();
    void serve(int id);
    void initWorker(JSScriptWorker* worker);
    void disposeIsolate();
};

// The start of a pass: the interval it waits, logged while the host still waits for the thread
// (the constructor, a request's reply); only after an idle time-out does it come outside any request.
void V8EmulateThread::Channel::beginPass() {
    if (int32_t option = EngineOptions::instance().idleIntervalMs())
        idleIntervalMs = static_cast<uint32_t>(option);
    KOVA_LOG(1, kLogFile) << "idle_check_time_interval_ is " << idleIntervalMs;
}

void V8EmulateThread::Channel::run() {
    isEmulationThread = true;
    while (!stopRequested) {
        const int id = mailbox.Wait(idleIntervalMs);
        if (abandoned)
            return;
        if (id == CStateEvent::kEmpty) {
            KOVA_LOG(0, kLogFile) << "Event: Timeout: idle check rountine!";
            beginPass();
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

// A host callback may block in any line logged here; a thread let go meanwhile does no more.
void V8EmulateThread::Channel::serve(int id) {
    const unsigned terminationsBefore = terminationRequestCount();
    if (isolate)
        isolate->CancelTerminateExecution();  // a time-out that fired as the last run ended
    JSScriptWorker* const worker = pendingWorker;
    const char* line = eventLine(id);
    if (!line) {
        KOVA_LOG(0, kLogFile) << "UnKnown signal! Clean resource and exit";
        beginPass();
        return;
    }
    if (*line)
        KOVA_LOG(0, kLogFile) << line;
    if (abandoned)
        return;
    switch (id) {
    case EVENT_INIT_WORKER:
        initWorker(worker);
        break;
    case EVENT_CREATE_CONTEXT:
        if (worker->doCreateNewContext())
            KOVA_LOG(1, kLogFile) << "Create New Context success";
        break;
    case EVENT_EMULATE_SCRIPT:
        servingScriptRun = true;
        worker->doEmulateScript(script);
        script.clear();
        break;
    case EVENT_CLEAR_CONTEXT:
        worker->doClearContext();
        worker->ClearIsolateResource();
        break;
    case EVENT_INSTALL_GLOBAL_HOOK:
        worker->doInstallGlobalHook(hookName.c_str());
        break;
    case EVENT_RELEASE_DOCUMENT:
        releaseDocumentFromRegistry(documentToRelease);
        break;
    case EVENT_RELEASE_WORKER:
        worker->releaseEngineResources();
        break;
    }
    // Page code queued by the engine runs only within a script run's time-out, as the worker served.
    if (isolate && id == EVENT_EMULATE_SCRIPT)
        EngineRuntime::runPendingTasks(isolate, terminationsBefore, worker->jobQueue());
    else if (isolate)
        EngineRuntime::runPendingTasksWithoutPageCode(isolate);
    servingScriptRun = false;
    if (!abandoned)
        beginPass();
    reply.Release();
}

// Without an isolate the worker stays not initialised: every later request for it answers "not
// ready" instead of reaching the engine.
void V8EmulateThread::Channel::initWorker(JSScriptWorker* worker) {
    if (!isolate) {
        isolate = EngineRuntime::createEmulationIsolate();
        if (isolate) {
            ++templateGenerationCounter;
            WebCore::installWrapperGCHooks(isolate);
            installNativeMemoryHandlers();
        } else {
            KOVA_LOG(4, kLogFile) << "V8 envirnoment is not ready";
        }
    }
    if (!isolate)
        return;
    if (!isolateEntered) {
        isolate->Enter();
        isolateEntered = true;
    }
    if (worker->doInitWorker(mode)) {
        worker->markInitialised();
        KOVA_LOG(1, kLogFile) << "Init Worker success";
    }
}

void V8EmulateThread::Channel::disposeIsolate() {
    if (!isolate) {
        KOVA_LOG(1, kLogFile) << "Isolate is null!";
        return;
    }
    releaseEngineResourcesOfLiveWorkers();
    EngineRuntime::runPendingTasksWithoutPageCode(isolate);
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
    channel_->beginPass();  // the first pass's line, on the host's thread that makes the thread
    std::shared_ptr<Channel> channel = channel_;
    thread_.start(kStackBytes, [channel] {
        channel->run();
        channel->markEnded();
    });
}

V8EmulateThread::~V8EmulateThread() { stop(kExitReplyMs); }

bool V8EmulateThread::stop(int replyMs) {
    if (!thread_.running())
        return true;
    Channel& channel = *channel_;
    OS::Deadline budget(replyMs);
    if (!channel.stopping && channel.mailbox.Set(EVENT_EXIT, budget.leftMs()))
        channel.reply.Wait(budget.leftMs());
    channel.stopRequested = true;
    if (thread_.joinOrDetach(kExitJoinMs))
        return true;
    channel.abandoned = true;
    channel.markLeftRunning();
    EngineRuntime::abandonEmulationIsolate();
    return false;
}

void V8EmulateThread::Channel::markEnded() {
    std::lock_guard<std::mutex> lock(endMutex);
    ended = true;
    if (leftRunning)
        --threadsLeftRunning;
}

void V8EmulateThread::Channel::markLeftRunning() {
    std::lock_guard<std::mutex> lock(endMutex);
    if (!ended && !leftRunning) {
        leftRunning = true;
        ++threadsLeftRunning;
    }
}

bool V8EmulateThread::anyLeftRunning() { return threadsLeftRunning > 0; }

// A request not answered in time keeps its pending worker: the thread may still serve it.
bool V8EmulateThread::post(JSScriptWorker* worker, int id, const char* name, int timeoutMs) {
    if (channel_->stopping)
        return false;
    KOVA_LOG(0, kLogFile) << "TriggerEvent: " << name;
    OS::Deadline budget(timeoutMs);
    channel_->pendingWorker = worker;
    if (!channel_->mailbox.Set(id, budget.leftMs()) || !channel_->reply.Wait(budget.leftMs()))
        return false;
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

bool V8EmulateThread::triggerReleaseWorker(JSScriptWorker* worker, int timeoutMs) {
    return post(worker, EVENT_RELEASE_WORKER, "EVENT_RELEASE_WORKER", timeoutMs);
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

bool V8EmulateThread::inScriptRun() { return servingScriptRun; }

int V8EmulateThread::templateGeneration() { return templateGenerationCounter; }

}  // namespace kova

#include "thread/emulate_thread.h"

#include <v8.h>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <mutex>
#include <new>

#include "WebCore/bindings/v8/DOMData.h"
#include "activex/v8_generic_object.h"
#include "engine/cached_functions.h"
#include "engine/callback_guard.h"
#include "engine/engine_runtime.h"
#include "engine/host_bindings.h"
#include "engine/native_memory_handlers.h"
#include "os/memory_reserve.h"
#include "engine/termination_request.h"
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
constexpr int kMinimumRepeatWaitMs = 10;
constexpr int kReplySliceMs = 20;

std::atomic<int> templateGenerationCounter{0};
std::atomic<unsigned> cycleCounter{0};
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
// Host thread: while it waits for the reply of a script run.
thread_local bool waitingForScript = false;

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

    const unsigned cycle;
    // Since when the thread is in a host call (its outermost), in steady-clock milliseconds; 0
    // while it is not.
    std::atomic<int64_t> hostCallSinceMs{0};
    unsigned hostCallDepth = 0;  // the thread's own

    JSScriptWorker* pendingWorker = nullptr;
    int mode = 0;
    std::u16string script;
    std::string hookName;
    void* documentToRelease = nullptr;

    v8::Isolate* isolate = nullptr;
    bool isolateEntered = false;

    explicit Channel(unsigned cycleNumber) : cycle(cycleNumber) {}

    void run();
    void beginPass();
    void markEnded();
    void markLeftRunning();
    void serve(int id);
    void act(int id, JSScriptWorker* worker);
    void initWorker(JSScriptWorker* worker);
    void disposeIsolate();
    bool heldInHostFor(int ms) const;
};

namespace {

// Emulation thread: its own channel, and the one whose request it serves now (the poster waits
// for the reply).
thread_local V8EmulateThread::Channel* ownChannel = nullptr;
thread_local V8EmulateThread::Channel* servingChannel = nullptr;

int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Marks the emulation thread as serving a request of the channel for the object's life.
class Serving {
public:
    explicit Serving(V8EmulateThread::Channel* channel) { servingChannel = channel; }
    ~Serving() { servingChannel = nullptr; }
    Serving(const Serving&) = delete;
    Serving& operator=(const Serving&) = delete;
};

}  // namespace

// The start of a pass: the interval it waits, logged while the host still waits for the thread
// (the constructor, a request's reply); only after an idle time-out does it come outside any request.
void V8EmulateThread::Channel::beginPass() {
    if (int32_t option = EngineOptions::instance().idleIntervalMs())
        idleIntervalMs = static_cast<uint32_t>(option);
    KOVA_LOG(1, kLogFile) << "idle_check_time_interval_ is " << idleIntervalMs;
}

void V8EmulateThread::Channel::run() {
    isEmulationThread = true;
    ownChannel = this;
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
            {
                const Serving exiting(this);
                disposeIsolate();
            }
            reply.Release();
            return;
        }
        serve(id);
    }
    stopping = true;
    if (abandoned)
        return;
    {
        const Serving exiting(this);
        disposeIsolate();
    }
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
    {
        const Serving serving(this);
        if (*line)
            KOVA_LOG(0, kLogFile) << line;
        if (abandoned)
            return;
        // The reserve an allocation failure gave back, again where memory allows.
        OS::MemoryReserve::hold();
        try {
            act(id, worker);
        } catch (const std::bad_alloc&) {
            OS::MemoryReserve::release();
            KOVA_LOG(3, kLogFile) << "out of memory serving " << line;
        } catch (...) {
            KOVA_LOG(4, kLogFile) << "unexpected exception serving " << line;
        }
        // Page code queued by the engine runs only within a script run's time-out, as the worker
        // served.
        if (isolate && id == EVENT_EMULATE_SCRIPT)
            EngineRuntime::runPendingTasks(isolate, terminationsBefore, worker->jobQueue());
        else if (isolate)
            EngineRuntime::runPendingTasksWithoutPageCode(isolate);
        callback_guard::logEngineAllocationFailure();
        servingScriptRun = false;
        if (!abandoned)
            beginPass();
    }
    reply.Release();
}

// The request's work; what it cannot allocate ends it (the worker stays as far as it got).
void V8EmulateThread::Channel::act(int id, JSScriptWorker* worker) {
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
            callback_guard::installEngineMemoryPressureHandler();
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
    releaseEngineResourcesOfLiveWorkers(cycle);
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

V8EmulateThread::V8EmulateThread() : channel_(std::make_shared<Channel>(++cycleCounter)) {
    channel_->beginPass();  // the first pass's line, on the host's thread that makes the thread
    std::shared_ptr<Channel> channel = channel_;
    thread_.start(kStackBytes, [channel] {
        channel->run();
        channel->markEnded();
    });
}

V8EmulateThread::~V8EmulateThread() { stop(true); }

bool V8EmulateThread::stop(bool awaitReply) {
    if (!thread_.running())
        return true;
    Channel& channel = *channel_;
    if (!channel.stopping && channel.mailbox.Set(EVENT_EXIT, kHeldCallbackMs) && awaitReply)
        replyUntilHeld();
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

bool V8EmulateThread::Channel::heldInHostFor(int ms) const {
    const int64_t since = hostCallSinceMs;
    return since && steadyMs() - since >= ms;
}

bool V8EmulateThread::replyUntilHeld() {
    for (;;) {
        if (channel_->reply.Wait(kReplySliceMs))
            return true;
        if (channel_->heldInHostFor(kHeldCallbackMs))
            return false;
    }
}

// A request not answered keeps its pending worker: the thread may still serve it.
bool V8EmulateThread::post(JSScriptWorker* worker, int id, const char* name, bool untilHeld) {
    if (channel_->stopping)
        return false;
    KOVA_LOG(0, kLogFile) << "TriggerEvent: " << name;
    channel_->pendingWorker = worker;
    if (!channel_->mailbox.Set(id, untilHeld ? kHeldCallbackMs : -1))
        return false;
    if (!(untilHeld ? replyUntilHeld() : channel_->reply.Wait(-1)))
        return false;
    channel_->pendingWorker = nullptr;
    KOVA_LOG(0, kLogFile) << "ExitEvent: " << name;
    return true;
}

bool V8EmulateThread::triggerInitWorker(JSScriptWorker* worker, int mode) {
    channel_->mode = mode;
    return post(worker, EVENT_INIT_WORKER, "EVENT_INIT_WORKER");
}

bool V8EmulateThread::triggerCreateContext(JSScriptWorker* worker) {
    return post(worker, EVENT_CREATE_CONTEXT, "EVENT_CREATE_CONTEXT");
}

bool V8EmulateThread::triggerClearContext(JSScriptWorker* worker) {
    return post(worker, EVENT_CLEAR_CONTEXT, "EVENT_CLEAR_CONTEXT");
}

bool V8EmulateThread::triggerInstallGlobalHook(JSScriptWorker* worker, const char* name) {
    if (!channel_->stopping)
        channel_->hookName = name;
    return post(worker, EVENT_INSTALL_GLOBAL_HOOK, "EVENT_INSTALL_GLOBAL_HOOK");
}

bool V8EmulateThread::triggerReleaseDocument(void* document) {
    channel_->documentToRelease = document;
    return post(nullptr, EVENT_RELEASE_DOCUMENT, "EVENT_RELEASE_DOCUMENT");
}

bool V8EmulateThread::triggerReleaseWorker(JSScriptWorker* worker, bool untilHeld) {
    return post(worker, EVENT_RELEASE_WORKER, "EVENT_RELEASE_WORKER", untilHeld);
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
    // The time-out's lines come while the script still runs.
    waitingForScript = true;
    channel.mailbox.Set(EVENT_EMULATE_SCRIPT);
    const bool inTime = channel.reply.Wait(timeoutMs);
    if (!inTime && channel.stopping) {
        waitingForScript = false;
        return;
    }
    if (!inTime) {
        KOVA_LOG(1, kLogFile) << "[QA_Auto] " << "timeout, terminate the running script.";
        const int repeatWaitMs = std::max(timeoutMs, kMinimumRepeatWaitMs);
        for (;;) {
            EngineRuntime::terminateEmulation();
            if (channel.reply.Wait(repeatWaitMs))
                break;
            KOVA_LOG(2, kLogFile) << "still alive after termination terminate again";
        }
    }
    waitingForScript = false;
    if (inTime)
        KOVA_LOG(1, kLogFile) << "[QA_Auto] " << "Script emulation finished in time";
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

bool V8EmulateThread::servingRequest() { return servingChannel && !servingChannel->abandoned; }

bool V8EmulateThread::waitingForScriptRun() { return waitingForScript; }

void V8EmulateThread::enterHostCall() {
    if (ownChannel && !ownChannel->hostCallDepth++)
        ownChannel->hostCallSinceMs = steadyMs();
}

void V8EmulateThread::leaveHostCall() {
    if (ownChannel && !--ownChannel->hostCallDepth)
        ownChannel->hostCallSinceMs = 0;
}

unsigned V8EmulateThread::cycle() const { return channel_->cycle; }

int V8EmulateThread::templateGeneration() { return templateGenerationCounter; }

}  // namespace kova

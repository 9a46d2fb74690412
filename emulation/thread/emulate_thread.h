// The one emulation thread: it owns the isolate and serves numbered requests of the host threads.
#pragma once

#include <memory>
#include <string>

#include "os/stack_thread.h"

namespace kova {

class JSScriptWorker;

enum RequestId {
    EVENT_INIT_WORKER = 1,
    EVENT_CREATE_CONTEXT = 2,
    EVENT_EMULATE_SCRIPT = 3,
    EVENT_CLEAR_CONTEXT = 4,
    EVENT_INSTALL_GLOBAL_HOOK = 5,
    EVENT_RELEASE_DOCUMENT = 7,
    EVENT_EXIT = 8,
    // The final release of a worker's engine objects, on the thread that owns the isolate.
    EVENT_RELEASE_WORKER = 9,
};

class V8EmulateThread {
public:
    static constexpr size_t kStackBytes = 8u << 20;
    static constexpr uint32_t kDefaultIdleIntervalMs = 20000;
    // The teardown's bounds: how long the thread may be held in one host callback before a reply
    // it owes counts as never coming, and the join.
    static constexpr int kHeldCallbackMs = 1000;
    static constexpr uint32_t kExitJoinMs = 2000;

    // Starts the thread; check started().
    V8EmulateThread();
    // stop(true) unless stopped already.
    ~V8EmulateThread();
    V8EmulateThread(const V8EmulateThread&) = delete;
    V8EmulateThread& operator=(const V8EmulateThread&) = delete;

    bool started() const { return thread_.running(); }

    // Posting functions: each returns at once (false) once the thread is stopping; otherwise true
    // when the thread answered. The reply carries no result.
    bool triggerInitWorker(JSScriptWorker* worker, int mode);
    bool triggerCreateContext(JSScriptWorker* worker);
    void triggerEmulateScript(JSScriptWorker* worker, const std::u16string& script, int timeoutMs);
    bool triggerClearContext(JSScriptWorker* worker);
    bool triggerInstallGlobalHook(JSScriptWorker* worker, const char* name);
    bool triggerReleaseDocument(void* document);
    // Without a limit, or, with untilHeld, until the thread has been held in one host callback
    // for kHeldCallbackMs (false: not answered; the thread may still be releasing).
    bool triggerReleaseWorker(JSScriptWorker* worker, bool untilHeld);
    // Posts any id and waits for a reply up to timeoutMs; for ids without a request of their own.
    bool triggerRaw(int id, int timeoutMs);

    // The exit request, with its reply awaited (when awaitReply) for as long as the thread works
    // rather than being held in one host callback for kHeldCallbackMs, then at most kExitJoinMs for
    // the thread to end. A thread still running then is let go: when it wakes it ends without
    // touching anything more, and its isolate stays unusable. True when it ended.
    bool stop(bool awaitReply);

    // Process exit without a finalisation: the thread takes no more requests and, when it next
    // wakes, ends without touching the engine or the workers (their tables may be gone already).
    void abandon();

    // True while a thread that stop() let go has not ended yet.
    static bool anyLeftRunning();
    // True on the emulation thread (of any cycle).
    static bool onEmulationThread();
    // True on the emulation thread while it serves a script run, the only request with a time-out
    // and so the only one that may run page code.
    static bool inScriptRun();
    // Raised each time an emulation thread makes its isolate.
    static int templateGeneration();
    // True on the emulation thread while it serves a request (of a thread not let go), whose
    // poster waits for the reply.
    static bool servingRequest();
    // True on a host thread while it waits for a script run to end.
    static bool waitingForScriptRun();
    // Emulation thread: around each call of the host it makes, so that a poster tells a thread
    // held in a callback from one busy with its own work.
    static void enterHostCall();
    static void leaveHostCall();

    // The number of this thread among the process's emulation threads, never given twice: the
    // workers made for it carry it.
    unsigned cycle() const;

    struct Channel;

private:
    bool post(JSScriptWorker* worker, int id, const char* name, bool untilHeld = false);
    // The reply, waited for while the thread works; false once it has been held in one host
    // callback for kHeldCallbackMs.
    bool replyUntilHeld();

    std::shared_ptr<Channel> channel_;
    OS::StackThread thread_;
};

}  // namespace kova

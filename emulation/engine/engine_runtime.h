// The process-wide engine state: the engine's start and disposal, and the emulation thread's isolate
// through which every host-thread engine call goes.
#pragma once

#include <memory>
#include <string>

namespace v8 {
class Isolate;
class MicrotaskQueue;
}

namespace kova {

class EngineRuntime {
public:
    // Starts the engine once per process (optimizing compiler off). False after disposal.
    static bool initialize();
    // Disposes the engine for good; true also when it never started. Refused (false) while the
    // emulation isolate lives.
    static bool dispose();
    // Not started, disposed, or the emulation isolate hit a fatal error.
    static bool isDead();
    // The worker exports' dead test: also true while the emulation thread has no isolate to run
    // on (none made yet, none could be made, or it was abandoned with its thread).
    static bool emulationDead();
    static int patchLevel();
    // The engine platform's monotonic clock, in seconds.
    static double monotonicSeconds();

    // The emulation thread's isolate: made, published and disposed by the emulation thread. It runs
    // no promise job of its own accord: each worker's jobs wait in a queue of the worker's own
    // (newJobQueue) until runPendingTasks runs them.
    static v8::Isolate* createEmulationIsolate();
    static void disposeEmulationIsolate(v8::Isolate* isolate);
    // A worker's promise-job queue, for its contexts. It must outlive them or their detachment.
    static std::unique_ptr<v8::MicrotaskQueue> newJobQueue(v8::Isolate* isolate);
    // The emulation thread was let go while it still ran: its isolate, if it made one, stays
    // registered (so no other can be made) and the engine counts as dead until that thread
    // disposes it.
    static void abandonEmulationIsolate();
    // Stops the running script of the emulation isolate; any thread; nothing without an isolate.
    static void terminateEmulation();
    // The page code a script run queued, within the run's time-out: the promise jobs of the served
    // worker (servedJobs, its own queue; null: none) and the engine's queued tasks for the isolate
    // (deferred weak-handle clean-up, finalization callbacks, any task the engine posts), run without
    // waiting for new ones, the worker's jobs again after each task. Page code of a task runs only
    // in a context of the served worker (of its queue): any other worker's, or a released one's, is
    // ended as it starts. Once a termination is asked for beyond `terminationsBefore` (a
    // terminationRequestCount), the worker's queued jobs are dropped unrun and the remaining tasks
    // run as in runPendingTasksWithoutPageCode. Emulation thread only.
    static void runPendingTasks(v8::Isolate* isolate, unsigned terminationsBefore, v8::MicrotaskQueue* servedJobs);
    // The same with the page code in them ended as soon as it starts, so that the engine drops
    // that work (an ended finalization callback is not called again) while its own tasks still run.
    static void runPendingTasksWithoutPageCode(v8::Isolate* isolate);
    // The emulation isolate when the calling thread is the emulation thread, else null.
    static v8::Isolate* isolateOfThisThread();
    // True once after the emulation isolate reached its heap limit (and its script was stopped).
    static bool takeHeapLimitHit();
};

}  // namespace kova

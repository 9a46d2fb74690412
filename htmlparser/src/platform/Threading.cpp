/*
 * Remembers one thread as the main thread and compares callers with it. Until initializeThreading
 * has run, isMainThread is false on every thread and mainThreadIdentifier returns 0.
 */
#include "platform/Threading.h"

#include <atomic>

#include "os/thread.h"
#include "os/thread_local_slot.h"

namespace {
// The first initialisation of the process decides the main thread for good.
std::atomic<bool> threadingInitialized{false};
std::atomic<ThreadIdentifier> mainThread{0};
}  // namespace

void initializeThreading() {
    bool expected = false;
    // The exchange succeeds for a single caller, even when several threads arrive at once.
    if (!threadingInitialized.compare_exchange_strong(expected, true))
        return;
    mainThread = currentThread();
    setThreadName("Main Thread");
}

bool isMainThread() {
    return threadingInitialized && currentThread() == mainThread;
}

ThreadIdentifier mainThreadIdentifier() {
    return mainThread;
}

ThreadIdentifier currentThread() {
    return static_cast<ThreadIdentifier>(OS::currentThreadId());
}

void setThreadName(const char* name) {
    OS::setCurrentThreadName(name);
}

// The call-on-main-thread queue. Nothing takes entries off it: they stay queued until the static
// destructors free the queue.
#pragma once

#include <cstddef>

typedef void (*MainThreadFunction)(void* context);

void callOnMainThread(MainThreadFunction function, void* context);
// Entries queued so far in this library cycle.
size_t pendingMainThreadCalls();

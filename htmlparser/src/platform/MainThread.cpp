#include "platform/MainThread.h"

#include "os/main_thread_post.h"
#include "platform/Deque.h"
#include "platform/Mutex.h"
#include "platform/StaticObject.h"

namespace {
struct FunctionWithContext {
    MainThreadFunction function;
    void* context;
};
typedef Deque<FunctionWithContext> FunctionQueue;

// Nothing in the library sets the wake-up target.
uintptr_t wakeUpWindow = 0;
uint32_t wakeUpMessage = 0;

// Both made on first use, until the static destructors run.
Mutex* queueMutex = nullptr;
FunctionQueue* queue = nullptr;

void postMainThreadWakeUp() {
    OS::postWindowMessage(wakeUpWindow, wakeUpMessage, 0, 0);  // a failed post is ignored
}
}  // namespace

void callOnMainThread(MainThreadFunction function, void* context) {
    bool wasEmpty;
    {
        MutexLocker lock(staticObject(queueMutex));
        FunctionQueue& functions = staticObject(queue);
        wasEmpty = functions.isEmpty();
        functions.append(FunctionWithContext{function, context});
    }
    if (wasEmpty)
        postMainThreadWakeUp();
}

size_t pendingMainThreadCalls() {
    return queue ? queue->size() : 0;
}

#include "platform/MainThread.h"

#include <new>

#include "os/main_thread_post.h"
#include "platform/Deque.h"
#include "platform/Mutex.h"
#include "platform/StaticDestructors.h"

namespace {
struct FunctionWithContext {
    MainThreadFunction function;
    void* context;
};
typedef Deque<FunctionWithContext> FunctionQueue;

// Nothing in the library sets the wake-up target.
uintptr_t wakeUpWindow = 0;
uint32_t wakeUpMessage = 0;

// Both made on first use; their destroy functions clear these so a new cycle makes them anew.
Mutex* queueMutex = nullptr;
FunctionQueue* queue = nullptr;

template <typename T>
T* makeStatic(T*& slot, StaticDestroyFunction destroy) {
    if (!slot) {
        void* block = heapMalloc(sizeof(T));
        if (!block)
            OS::fatalError("out of memory making the main-thread queue");
        slot = new (block) T();
        registerStaticDestructor(slot, destroy);
    }
    return slot;
}

void destroyQueueMutex(void* mutex) {
    destroyStaticMutex(mutex);
    queueMutex = nullptr;
}

void destroyQueue(void* object) {
    FunctionQueue* functionQueue = static_cast<FunctionQueue*>(object);
    functionQueue->~FunctionQueue();
    heapFree(functionQueue);
    queue = nullptr;
}

void postMainThreadWakeUp() {
    OS::postWindowMessage(wakeUpWindow, wakeUpMessage, 0, 0);  // a failed post is ignored
}
}  // namespace

void callOnMainThread(MainThreadFunction function, void* context) {
    bool wasEmpty;
    {
        MutexLocker lock(*makeStatic(queueMutex, destroyQueueMutex));
        FunctionQueue& functions = *makeStatic(queue, destroyQueue);
        wasEmpty = functions.isEmpty();
        functions.append(FunctionWithContext{function, context});
    }
    if (wasEmpty)
        postMainThreadWakeUp();
}

size_t pendingMainThreadCalls() {
    return queue ? queue->size() : 0;
}

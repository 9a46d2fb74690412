// Single engine calls. The emulation isolate lives on the emulation thread: only termination reaches
// it from other threads; the rest act on it only when called there (from a host callback).
#include <v8.h>

#include "engine/engine_runtime.h"
#include "engine/export_guard.h"
#include "lumo64.h"
#include "worker/current_worker.h"

using kova::EngineRuntime;
using kova::Export;
using kova::guardedExport;

namespace {

constexpr int kMaxFullCollections = 7;
constexpr double kIdleHintSeconds = 1.0;

}  // namespace

extern "C" LUMO_EXPORT LumoWorker* V8GetCurrentJSWorkerHandle(void) {
    return guardedExport<LumoWorker*>(Export::V8GetCurrentJSWorkerHandle, [] { return kova::currentWorkerHandle(); });
}

extern "C" LUMO_EXPORT void V8TerminateExecution(void) {
    guardedExport<void>(Export::V8TerminateExecution, [] { EngineRuntime::terminateEmulation(); });
}

extern "C" LUMO_EXPORT unsigned char V8IsExecutionTerminating(void) {
    return guardedExport<unsigned char>(Export::V8IsExecutionTerminating, []() -> unsigned char {
        v8::Isolate* isolate = EngineRuntime::isolateOfThisThread();
        return isolate && isolate->IsExecutionTerminating() ? 1 : 0;
    });
}

extern "C" LUMO_EXPORT unsigned char V8IdleNotification(void) {
    return guardedExport<unsigned char>(Export::V8IdleNotification, []() -> unsigned char {
        v8::Isolate* isolate = EngineRuntime::isolateOfThisThread();
        if (!isolate)
            return 1;
        return isolate->IdleNotificationDeadline(EngineRuntime::monotonicSeconds() + kIdleHintSeconds) ? 1 : 0;
    });
}

extern "C" LUMO_EXPORT void V8CleanHeap(void) {
    guardedExport<void>(Export::V8CleanHeap, [] {
        v8::Isolate* isolate = EngineRuntime::isolateOfThisThread();
        if (!isolate)
            return;
        for (int i = 0; i < kMaxFullCollections; ++i) {
            v8::HeapStatistics before;
            isolate->GetHeapStatistics(&before);
            isolate->LowMemoryNotification();
            v8::HeapStatistics after;
            isolate->GetHeapStatistics(&after);
            if (after.used_heap_size() >= before.used_heap_size())
                break;
        }
    });
}

extern "C" LUMO_EXPORT intptr_t V8AdjustAmountOfExternalAllocatedMemory(int changeInBytes) {
    return guardedExport<intptr_t>(Export::V8AdjustAmountOfExternalAllocatedMemory, [changeInBytes]() -> intptr_t {
        v8::Isolate* isolate = EngineRuntime::isolateOfThisThread();
        return isolate ? static_cast<intptr_t>(isolate->AdjustAmountOfExternalAllocatedMemory(changeInBytes)) : 0;
    });
}

// A script that exhausts the heap is stopped by the isolate's near-heap-limit callback; there is
// nothing more to switch on.
extern "C" LUMO_EXPORT void V8IgnoreOutOfMemoryException(void) {
    guardedExport<void>(Export::V8IgnoreOutOfMemoryException, [] {});
}

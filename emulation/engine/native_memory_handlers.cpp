#include "engine/native_memory_handlers.h"

#include <v8.h>

#include "engine/engine_runtime.h"
#include "engine/termination_request.h"
#include "events/host_events.h"
#include "platform/NativeMemoryBudget.h"

namespace kova {

namespace {

void collectGarbage() {
    if (v8::Isolate* isolate = EngineRuntime::isolateOfThisThread())
        isolate->LowMemoryNotification();
}

void endRunningScript() {
    v8::Isolate* isolate = EngineRuntime::isolateOfThisThread();
    if (!isolate || terminationRequested(isolate))
        return;
    requestTermination(isolate);
    KOVA_LOG(3, "JSScriptWorker") << "out of memory: the native memory budget was reached, terminate the running script.";
}

}  // namespace

void installNativeMemoryHandlers() { NativeMemoryBudget::install({&collectGarbage, &endRunningScript}); }

}  // namespace kova

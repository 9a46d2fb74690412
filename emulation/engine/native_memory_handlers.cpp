#include "engine/native_memory_handlers.h"

#include <v8.h>

#include "engine/collection_forbidden.h"
#include "engine/engine_runtime.h"
#include "engine/termination_request.h"
#include "events/host_events.h"
#include "platform/NativeMemoryBudget.h"

namespace kova {

namespace {

// Not where the engine forbids a collection, and not for a script that is ending already: the
// rest of its native call counts past the limit without a collection for each count.
void collectGarbage() {
    if (CollectionForbidden::here())
        return;
    v8::Isolate* isolate = EngineRuntime::isolateOfThisThread();
    if (!isolate || terminationRequested(isolate) || isolate->IsExecutionTerminating())
        return;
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

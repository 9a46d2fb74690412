/*
 * Counts termination requests in one atomic number, passes each on to the engine, and answers
 * whether one is pending or still ending a script.
 */
#include "engine/termination_request.h"

#include <lumo-engine.h>
#include <v8.h>

#include <atomic>

namespace kova {

namespace {
// One count for the whole process, whichever isolate was named.
std::atomic<unsigned> requests{0};
}  // namespace

void requestTermination(v8::Isolate* isolate) {
    // The release pairs with the acquire in terminationRequestCount.
    requests.fetch_add(1, std::memory_order_release);
    isolate->TerminateExecution();
}

unsigned terminationRequestCount() { return requests.load(std::memory_order_acquire); }

bool terminationRequested(v8::Isolate* isolate) { return v8::lumo_termination_requested(isolate); }

bool runningScriptTerminationRequested() {
    v8::Isolate* isolate = v8::Isolate::TryGetCurrent();
    return isolate && (terminationRequested(isolate) || isolate->IsExecutionTerminating());
}

}  // namespace kova

/*
 * Handles what is left once a guarded callback has thrown: it ends the running script if there is
 * one, and logs a line. The engine's own failed allocations take a separate path, which only sets
 * a flag that logEngineAllocationFailure later turns into a log line.
 */
#include "engine/callback_guard.h"

#include <atomic>

#include "jsengine-changes/allocation/engine_new.h"

#include "os/memory_reserve.h"
#include "engine/termination_request.h"
#include "events/host_events.h"

namespace kova {

namespace callback_guard {

namespace {

constexpr const char* kLogFile = "JSScriptWorker";

constexpr const char* kOutOfMemoryLine = "out of memory: an allocation failed, terminate the running script.";

thread_local unsigned guardedDepth = 0;
std::atomic<bool> engineAllocationFailed{false};

}  // namespace

// No engine call but the thread-safe termination request: the engine may be collecting.
void engineMemoryPressure() {
    OS::MemoryReserve::release();
    engineAllocationFailed = true;
    // Null on a thread that has entered no isolate; then there is no script to end here.
    if (v8::Isolate* isolate = v8::Isolate::TryGetCurrent())
        requestTermination(isolate);
}

Entered::Entered() { ++guardedDepth; }

// Runs once before failed and again from the destructor; the flag keeps the depth from being
// lowered twice.
void Entered::leave() {
    if (!inside_)
        return;
    inside_ = false;
    --guardedDepth;
}

unsigned depth() { return guardedDepth; }

void failed(CalledFrom from, bool outOfMemory) noexcept {
    // Comes before the logging, which may itself need memory.
    if (outOfMemory)
        OS::MemoryReserve::release();
    try {
        if (from == CalledFrom::script) {
            if (v8::Isolate* isolate = v8::Isolate::TryGetCurrent(); isolate && !terminationRequested(isolate))
                requestTermination(isolate);
            if (outOfMemory)
                KOVA_LOG(3, kLogFile) << kOutOfMemoryLine;
            else
                KOVA_LOG(4, kLogFile) << "a native call failed, terminate the running script.";
            return;
        }
        if (outOfMemory)
            KOVA_LOG(3, kLogFile) << "out of memory: an allocation failed outside a script.";
        else
            KOVA_LOG(4, kLogFile) << "a native call failed outside a script.";
    } catch (...) {
        // The line could not be made either: the failure stays unlogged.
    }
}

void installEngineMemoryPressureHandler() { lumo_set_engine_memory_pressure_handler(&engineMemoryPressure); }

void logEngineAllocationFailure() {
    // The exchange clears the flag as it reads it, so several failures since the last call give
    // one line.
    if (!engineAllocationFailed.exchange(false))
        return;
    try {
        KOVA_LOG(3, kLogFile) << kOutOfMemoryLine;
    } catch (...) {
    }
}

}  // namespace callback_guard

}  // namespace kova

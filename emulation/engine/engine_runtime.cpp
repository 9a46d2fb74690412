#include "engine/engine_runtime.h"

#include <libplatform/libplatform.h>
#include <lumo-engine.h>
#include <v8.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "engine/termination_request.h"
#include "events/host_events.h"

namespace kova {

namespace {

enum class EngineStage { notStarted, running, disposed };

std::mutex engineMutex;
EngineStage stage = EngineStage::notStarted;
std::unique_ptr<v8::Platform> platform;
std::unique_ptr<v8::ArrayBuffer::Allocator> allocator;
v8::Isolate* emulationIsolate = nullptr;
bool emulationIsolateAbandoned = false;
std::atomic<bool> heapLimitHit{false};

void fatalError(const char* location, const char* message) {
    std::printf("V8 error: %s (%s)\n", message, location);
    std::fflush(stdout);
    // The engine can run nothing more: the process ends.
    KOVA_LOG(4, "V8Proxy") << "Crash\n";
    std::abort();
}

// A script that exhausts the heap ends its run instead of the process.
size_t nearHeapLimit(void* data, size_t currentLimit, size_t initialLimit) {
    auto* isolate = static_cast<v8::Isolate*>(data);
    isolate->TerminateExecution();
    noteTerminationRequest();
    heapLimitHit = true;
    KOVA_LOG(3, "JSScriptWorker") << "out of memory: the heap limit was reached, terminate the running script.";
    return currentLimit + initialLimit / 2;
}

v8::Platform* runningPlatform() {
    std::lock_guard<std::mutex> lock(engineMutex);
    return stage == EngineStage::running ? platform.get() : nullptr;
}

bool runOneTask(v8::Platform* current, v8::Isolate* isolate) {
    return v8::platform::PumpMessageLoop(current, isolate, v8::platform::MessageLoopBehavior::kDoNotWait);
}

// While set, page code that a task runs is ended at its first stack check after the one the engine
// makes as it enters the task's code: by then the task has taken its work (a finalization task, the
// held value it passes to the callback), so each ended call uses up that work instead of leaving it
// to the task posted again.
std::atomic<bool> endingPageCode{false};
std::atomic<bool> endingInterruptAsked{false};

void terminateAtNextCheck(v8::Isolate* isolate, void*) {
    endingInterruptAsked = false;
    if (endingPageCode)
        isolate->TerminateExecution();
}

void runTasksEndingPageCode(v8::Platform* current, v8::Isolate* isolate) {
    endingPageCode = true;
    do {
        if (!endingInterruptAsked.exchange(true))
            isolate->RequestInterrupt(terminateAtNextCheck, nullptr);
    } while (runOneTask(current, isolate));
    endingPageCode = false;
    isolate->CancelTerminateExecution();
}

}  // namespace

bool EngineRuntime::initialize() {
    std::lock_guard<std::mutex> lock(engineMutex);
    if (stage == EngineStage::running)
        return true;
    if (stage == EngineStage::disposed)
        return false;
    v8::V8::SetFlagsFromString("--no-opt");
    platform = v8::platform::NewDefaultPlatform();
    v8::V8::InitializePlatform(platform.get());
    if (!v8::V8::Initialize())
        return false;
    allocator.reset(v8::ArrayBuffer::Allocator::NewDefaultAllocator());
    stage = EngineStage::running;
    return true;
}

bool EngineRuntime::dispose() {
    std::lock_guard<std::mutex> lock(engineMutex);
    if (emulationIsolate)
        return false;
    if (stage == EngineStage::running) {
        v8::V8::Dispose();
        v8::V8::DisposePlatform();
    }
    stage = EngineStage::disposed;
    return true;
}

bool EngineRuntime::isDead() {
    std::lock_guard<std::mutex> lock(engineMutex);
    return stage != EngineStage::running || (emulationIsolate && emulationIsolate->IsDead());
}

bool EngineRuntime::emulationDead() {
    std::lock_guard<std::mutex> lock(engineMutex);
    return stage != EngineStage::running || !emulationIsolate || emulationIsolateAbandoned ||
           emulationIsolate->IsDead();
}

int EngineRuntime::patchLevel() { return v8::lumo_engine_patch_level(); }

double EngineRuntime::monotonicSeconds() {
    std::lock_guard<std::mutex> lock(engineMutex);
    return platform ? platform->MonotonicallyIncreasingTime() : 0;
}

v8::Isolate* EngineRuntime::createEmulationIsolate() {
    std::lock_guard<std::mutex> lock(engineMutex);
    if (stage != EngineStage::running || emulationIsolate)
        return nullptr;
    v8::Isolate::CreateParams params;
    params.array_buffer_allocator = allocator.get();
    v8::Isolate* isolate = v8::Isolate::New(params);
    isolate->SetFatalErrorHandler(fatalError);
    isolate->AddNearHeapLimitCallback(nearHeapLimit, isolate);
    isolate->AutomaticallyRestoreInitialHeapLimit();
    emulationIsolate = isolate;
    return isolate;
}

void EngineRuntime::disposeEmulationIsolate(v8::Isolate* isolate) {
    {
        std::lock_guard<std::mutex> lock(engineMutex);
        if (emulationIsolate == isolate) {
            emulationIsolate = nullptr;
            emulationIsolateAbandoned = false;
        }
    }
    isolate->Dispose();
}

void EngineRuntime::abandonEmulationIsolate() {
    std::lock_guard<std::mutex> lock(engineMutex);
    emulationIsolateAbandoned = emulationIsolate != nullptr;
}

void EngineRuntime::terminateEmulation() {
    std::lock_guard<std::mutex> lock(engineMutex);
    if (!emulationIsolate)
        return;
    emulationIsolate->TerminateExecution();
    noteTerminationRequest();
}

void EngineRuntime::runPendingTasks(v8::Isolate* isolate, unsigned terminationsBefore) {
    v8::Platform* current = runningPlatform();
    if (!current)
        return;
    while (terminationRequestCount() == terminationsBefore) {
        if (!runOneTask(current, isolate))
            return;
    }
    runTasksEndingPageCode(current, isolate);
}

void EngineRuntime::runPendingTasksWithoutPageCode(v8::Isolate* isolate) {
    if (v8::Platform* current = runningPlatform())
        runTasksEndingPageCode(current, isolate);
}

v8::Isolate* EngineRuntime::isolateOfThisThread() {
    v8::Isolate* current = v8::Isolate::TryGetCurrent();
    std::lock_guard<std::mutex> lock(engineMutex);
    return current && current == emulationIsolate ? current : nullptr;
}

bool EngineRuntime::takeHeapLimitHit() { return heapLimitHit.exchange(false); }

}  // namespace kova

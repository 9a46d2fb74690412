#include "engine/engine_runtime.h"

#include <libplatform/libplatform.h>
#include <lumo-engine.h>
#include <v8.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "engine/callback_guard.h"
#include "engine/compile_room.h"
#include "engine/counted_array_buffer_allocator.h"
#include "engine/pressure_platform.h"
#include "engine/termination_request.h"
#include "events/host_events.h"
#include "os/address_range.h"
#include "os/heap.h"
#include "platform/NativeMemoryBudget.h"

namespace kova {

namespace {

enum class EngineStage { notStarted, running, disposed };

std::mutex engineMutex;
EngineStage stage = EngineStage::notStarted;
std::unique_ptr<v8::Platform> platform;
// What the engine runs on: `platform`, but for its allocations' retries.
std::unique_ptr<v8::Platform> enginePlatform;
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
// Inside the engine's collection: the new limit is answered whatever the line costs.
size_t nearHeapLimit(void* data, size_t currentLimit, size_t initialLimit) {
    runGuarded<void, CalledFrom::outsideScript>([data] {
        requestTermination(static_cast<v8::Isolate*>(data));
        heapLimitHit = true;
        KOVA_LOG(3, "JSScriptWorker") << "out of memory: the heap limit was reached, terminate the running script.";
    });
    return currentLimit + initialLimit / 2;
}

// Under a process address-space limit the default budget and the engine's heap each take at most
// half of what is left when the isolate is made. A smaller heap fails one large allocation (a big
// table's rehash) at its limit, which ends the process.
void keepWithinAddressSpace(v8::ResourceConstraints& constraints) {
    const uint64_t left = OS::AddressRange::spaceLeft();
    NativeMemoryBudget::fitDefaultWithin(left / 2);
    // The engine's reservations are whole units; below what it sizes itself here the heap is set.
    constexpr uint64_t kUnit = uint64_t(2) << 20;
    constexpr uint64_t kHeapTheEngineSizesItself = uint64_t(1536) << 20;
    const uint64_t heap = left / 2 / kUnit * kUnit;
    if (heap < kHeapTheEngineSizesItself)
        constraints.ConfigureDefaultsFromHeapSize(0, static_cast<size_t>(std::max(heap, 16 * kUnit)));
}

v8::Platform* runningPlatform() {
    std::lock_guard<std::mutex> lock(engineMutex);
    return stage == EngineStage::running ? platform.get() : nullptr;
}

bool runOneTask(v8::Platform* current, v8::Isolate* isolate) {
    return v8::platform::PumpMessageLoop(current, isolate, v8::platform::MessageLoopBehavior::kDoNotWait);
}

// Which page code a task may run. Page code that may not is ended at its first stack check after
// the one the engine makes as it enters the task's code: by then the task has taken its work (a
// finalization task, the held value it passes to the callback), so each ended call uses up that work
// instead of leaving it to the task posted again.
enum class PageCodeRule { runs, runsInServedContexts, ends };
std::atomic<PageCodeRule> pageCodeRule{PageCodeRule::runs};
// The served worker's job queue, which names its contexts, under runsInServedContexts.
std::atomic<v8::MicrotaskQueue*> servedQueue{nullptr};
std::atomic<bool> checkAsked{false};

bool inServedContext(v8::Isolate* isolate) {
    v8::HandleScope scope(isolate);
    v8::Local<v8::Context> current = isolate->GetCurrentContext();
    return !current.IsEmpty() && current->GetMicrotaskQueue() == servedQueue.load();
}

void checkPageCode(v8::Isolate* isolate, void*) {
    checkAsked = false;
    const PageCodeRule rule = pageCodeRule;
    if (rule == PageCodeRule::ends || (rule == PageCodeRule::runsInServedContexts && !inServedContext(isolate)))
        isolate->TerminateExecution();
}

// A check at the next stack check, unless one is pending already (it reads the rule when it comes).
void askCheck(v8::Isolate* isolate) {
    if (!checkAsked.exchange(true))
        isolate->RequestInterrupt(guardedOutsideScript<&checkPageCode>, nullptr);
}

void runTasksEndingPageCode(v8::Platform* current, v8::Isolate* isolate) {
    pageCodeRule = PageCodeRule::ends;
    do {
        askCheck(isolate);
    } while (runOneTask(current, isolate));
    pageCodeRule = PageCodeRule::runs;
    isolate->CancelTerminateExecution();
}

// A job started while a termination is pending ends at once, and the engine then empties the queue.
void dropJobs(v8::Isolate* isolate, v8::MicrotaskQueue* jobs) {
    isolate->TerminateExecution();
    jobs->PerformCheckpoint(isolate);
    isolate->CancelTerminateExecution();
}

}  // namespace

bool EngineRuntime::initialize() {
    std::lock_guard<std::mutex> lock(engineMutex);
    if (stage == EngineStage::running)
        return true;
    if (stage == EngineStage::disposed)
        return false;
    // The emulated browser has no WebAssembly: its memories would be reserved outside every
    // budget of the library. Nor are asm.js modules translated: they run as the scripts they are
    // (each of a module's imports compiled its function again, with the termination held back).
    v8::V8::SetFlagsFromString("--no-opt --no-expose-wasm --no-validate-asm");
    // Before the engine's threads are made: their arenas would take the address space.
    OS::heapKeepArenasFewUnderAddressLimit();
    platform = v8::platform::NewDefaultPlatform();
    enginePlatform = newPressurePlatform(platform.get());
    v8::V8::InitializePlatform(enginePlatform.get());
    if (!v8::V8::Initialize())
        return false;
    allocator = newCountedArrayBufferAllocator();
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
    keepWithinAddressSpace(params.constraints);
    v8::Isolate* isolate = v8::Isolate::New(params);
    isolate->SetFatalErrorHandler(fatalError);
    isolate->AddNearHeapLimitCallback(nearHeapLimit, isolate);
    installCompileRoom(isolate);
    isolate->AutomaticallyRestoreInitialHeapLimit();
    isolate->SetMicrotasksPolicy(v8::MicrotasksPolicy::kExplicit);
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

std::unique_ptr<v8::MicrotaskQueue> EngineRuntime::newJobQueue(v8::Isolate* isolate) {
    return v8::MicrotaskQueue::New(isolate, v8::MicrotasksPolicy::kExplicit);
}

void EngineRuntime::abandonEmulationIsolate() {
    std::lock_guard<std::mutex> lock(engineMutex);
    emulationIsolateAbandoned = emulationIsolate != nullptr;
}

void EngineRuntime::terminateEmulation() {
    std::lock_guard<std::mutex> lock(engineMutex);
    if (!emulationIsolate)
        return;
    requestTermination(emulationIsolate);
}

void EngineRuntime::runPendingTasks(v8::Isolate* isolate, unsigned terminationsBefore, v8::MicrotaskQueue* servedJobs) {
    v8::Platform* current = runningPlatform();
    if (!current)
        return;
    auto inTime = [&] { return terminationRequestCount() == terminationsBefore; };
    servedQueue = servedJobs;
    pageCodeRule = PageCodeRule::runsInServedContexts;
    for (bool ranTask = true; ranTask && inTime();) {
        if (servedJobs)
            servedJobs->PerformCheckpoint(isolate);
        if (!inTime())
            break;
        askCheck(isolate);
        ranTask = runOneTask(current, isolate);
        isolate->CancelTerminateExecution();  // a task's foreign page code that was ended
    }
    pageCodeRule = PageCodeRule::runs;
    servedQueue = nullptr;
    if (inTime())
        return;
    if (servedJobs)
        dropJobs(isolate, servedJobs);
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

/*
 * Wraps a v8::Platform so that both forms of the critical memory pressure notice go to
 * callback_guard::engineMemoryPressure, while the other overrides hand their arguments unchanged
 * to the wrapped platform and return its answer. The engine holds the wrapper through the base
 * class, and newPressurePlatform is the way to make one, since the class is local to this file.
 * The wrapper keeps a raw pointer, so the wrapped platform must stay alive for as long as the
 * engine may call.
 */
#include "engine/pressure_platform.h"

#include "engine/callback_guard.h"

namespace kova {

namespace {

// A virtual function of v8::Platform that has a default body and no forwarder here would run that
// default instead of the inner platform's version, so the list has to be checked again whenever
// the engine's platform interface changes.
class PressurePlatform final : public v8::Platform {
public:
    explicit PressurePlatform(v8::Platform* inner) : inner_(inner) {}

    // True: the engine tries its allocation again.
    bool OnCriticalMemoryPressure(size_t) override {
        // Runs before the answer, because the engine retries as soon as true comes back and the
        // retry must find the memory already given back.
        callback_guard::engineMemoryPressure();
        return true;
    }
    void OnCriticalMemoryPressure() override { callback_guard::engineMemoryPressure(); }

    v8::PageAllocator* GetPageAllocator() override { return inner_->GetPageAllocator(); }
    v8::ZoneBackingAllocator* GetZoneBackingAllocator() override { return inner_->GetZoneBackingAllocator(); }
    int NumberOfWorkerThreads() override { return inner_->NumberOfWorkerThreads(); }
    std::shared_ptr<v8::TaskRunner> GetForegroundTaskRunner(v8::Isolate* isolate) override {
        return inner_->GetForegroundTaskRunner(isolate);
    }
    // The move passes the task's ownership on; the wrapper keeps no task of its own.
    void CallOnWorkerThread(std::unique_ptr<v8::Task> task) override { inner_->CallOnWorkerThread(std::move(task)); }
    void CallBlockingTaskOnWorkerThread(std::unique_ptr<v8::Task> task) override {
        inner_->CallBlockingTaskOnWorkerThread(std::move(task));
    }
    void CallLowPriorityTaskOnWorkerThread(std::unique_ptr<v8::Task> task) override {
        inner_->CallLowPriorityTaskOnWorkerThread(std::move(task));
    }
    void CallDelayedOnWorkerThread(std::unique_ptr<v8::Task> task, double delayInSeconds) override {
        inner_->CallDelayedOnWorkerThread(std::move(task), delayInSeconds);
    }
    bool IdleTasksEnabled(v8::Isolate* isolate) override { return inner_->IdleTasksEnabled(isolate); }
    std::unique_ptr<v8::JobHandle> PostJob(v8::TaskPriority priority, std::unique_ptr<v8::JobTask> job) override {
        return inner_->PostJob(priority, std::move(job));
    }
    double MonotonicallyIncreasingTime() override { return inner_->MonotonicallyIncreasingTime(); }
    double CurrentClockTimeMillis() override { return inner_->CurrentClockTimeMillis(); }
    StackTracePrinter GetStackTracePrinter() override { return inner_->GetStackTracePrinter(); }
    v8::TracingController* GetTracingController() override { return inner_->GetTracingController(); }
    void DumpWithoutCrashing() override { inner_->DumpWithoutCrashing(); }
    v8::HighAllocationThroughputObserver* GetHighAllocationThroughputObserver() override {
        return inner_->GetHighAllocationThroughputObserver();
    }

private:
    // Not owned: destroying the wrapper leaves the inner platform as it is.
    v8::Platform* inner_;
};

}  // namespace

std::unique_ptr<v8::Platform> newPressurePlatform(v8::Platform* inner) {
    return std::make_unique<PressurePlatform>(inner);
}

}  // namespace kova

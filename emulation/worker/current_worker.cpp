#include "worker/current_worker.h"

#include <atomic>
#include <map>
#include <mutex>

#include "worker/js_script_worker.h"

namespace kova {

namespace {

std::mutex liveMutex;
// By the never-reused handle: a worker made where a released one lived is not taken for it.
std::map<LumoWorker*, JSScriptWorker*>& liveWorkers() {
    static auto* workers = new std::map<LumoWorker*, JSScriptWorker*>;
    return *workers;
}
std::atomic<JSScriptWorker*> current{nullptr};
std::atomic<LumoWorker*> currentHandle{nullptr};

}  // namespace

void addLiveWorker(JSScriptWorker* worker) {
    std::lock_guard<std::mutex> lock(liveMutex);
    liveWorkers().emplace(worker->handle(), worker);
}

void removeLiveWorker(JSScriptWorker* worker) {
    std::lock_guard<std::mutex> lock(liveMutex);
    liveWorkers().erase(worker->handle());
}

void releaseEngineResourcesOfLiveWorkers(unsigned cycle) {
    std::lock_guard<std::mutex> lock(liveMutex);
    for (const auto& live : liveWorkers())
        if (live.second->cycle() == cycle)
            live.second->releaseEngineResources();
}

void setCurrentWorker(JSScriptWorker* worker) {
    current = worker;
    currentHandle = worker ? worker->handle() : nullptr;
}

JSScriptWorker* currentWorker() { return current; }

LumoWorker* currentWorkerHandle() { return currentHandle; }

void* currentBehaviorRoot() {
    std::lock_guard<std::mutex> lock(liveMutex);
    auto live = liveWorkers().find(currentHandle);
    return live != liveWorkers().end() ? live->second->behaviorRoot() : nullptr;
}

}  // namespace kova

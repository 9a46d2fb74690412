#include "worker/current_worker.h"

#include <atomic>
#include <mutex>
#include <set>

#include "worker/js_script_worker.h"

namespace kova {

namespace {

std::mutex liveMutex;
std::set<JSScriptWorker*>& liveWorkers() {
    static std::set<JSScriptWorker*> workers;
    return workers;
}
std::atomic<JSScriptWorker*> current{nullptr};
std::atomic<LumoWorker*> currentHandle{nullptr};

}  // namespace

void addLiveWorker(JSScriptWorker* worker) {
    std::lock_guard<std::mutex> lock(liveMutex);
    liveWorkers().insert(worker);
}

void removeLiveWorker(JSScriptWorker* worker) {
    std::lock_guard<std::mutex> lock(liveMutex);
    liveWorkers().erase(worker);
}

void releaseEngineResourcesOfLiveWorkers() {
    std::lock_guard<std::mutex> lock(liveMutex);
    for (JSScriptWorker* worker : liveWorkers())
        worker->releaseEngineResources();
}

void setCurrentWorker(JSScriptWorker* worker) {
    current = worker;
    currentHandle = worker ? worker->handle() : nullptr;
}

JSScriptWorker* currentWorker() { return current; }

LumoWorker* currentWorkerHandle() { return currentHandle; }

void* currentBehaviorRoot() {
    std::lock_guard<std::mutex> lock(liveMutex);
    JSScriptWorker* worker = current;
    return worker && liveWorkers().count(worker) ? worker->behaviorRoot() : nullptr;
}

}  // namespace kova

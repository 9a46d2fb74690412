// The export layer's process-wide state, from InitializeParser to FinalizeParser.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "lumo64.h"

namespace kova {

class JSScriptWorker;
class V8EmulateThread;

using WorkerPool = std::map<JSScriptWorker*, std::shared_ptr<JSScriptWorker>>;

struct LibraryState {
    bool initialised = false;
    // Non-recursive; serialises the worker exports' requests to the emulation thread.
    std::mutex exportMutex;
    std::unique_ptr<std::set<LumoDocument*>> documents;
    std::unique_ptr<WorkerPool> validPool;
    std::unique_ptr<V8EmulateThread> thread;

    bool globalHookInstalled = false;
};

LibraryState& library();

// Emulation thread, for EVENT_RELEASE_DOCUMENT.
void releaseDocumentFromRegistry(void* document);

// A worker export called from a host callback on the emulation thread would wait on itself: it
// logs and the caller answers "not held".
bool refusedOnEmulationThread(const char* exportName);

}  // namespace kova

// The live workers, and the one the emulation thread serves now or served last.
#pragma once

#include "lumo64.h"

namespace kova {

class JSScriptWorker;

// Workers add and remove themselves as they are made and destroyed.
void addLiveWorker(JSScriptWorker* worker);
void removeLiveWorker(JSScriptWorker* worker);
// Emulation thread, before it disposes its isolate: drops every engine object the workers made
// for it (of its cycle) still hold; a later cycle's workers are not its to touch.
void releaseEngineResourcesOfLiveWorkers(unsigned cycle);

// Set by the emulation thread for each request; never cleared.
void setCurrentWorker(JSScriptWorker* worker);
JSScriptWorker* currentWorker();
// The handle of the current worker (it may have been released since), or null.
LumoWorker* currentWorkerHandle();
// The current worker's behavior root, or null when the current worker is no longer live.
void* currentBehaviorRoot();

}  // namespace kova

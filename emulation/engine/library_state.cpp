#include "engine/library_state.h"

#include "events/host_events.h"
#include "thread/emulate_thread.h"
#include "worker/js_script_worker.h"

namespace kova {

namespace {
// What a host that never finalised leaves at process exit, kept reachable to the process's end.
void* abandonedAtExit[3];
}  // namespace

// Without FinalizeParser the workers, documents and emulation thread are left to the process's
// end: releasing them now would reach tables whose static destructors have already run.
LibraryState::~LibraryState() {
    if (!initialised)
        return;
    if (thread)
        thread->abandon();
    abandonedAtExit[0] = documents.release();
    abandonedAtExit[1] = validPool.release();
    abandonedAtExit[2] = thread.release();
}

LibraryState& library() {
    static LibraryState state;
    return state;
}

Document* registeredDocument(LumoDocument* document) {
    const LibraryState& state = library();
    return state.initialised && state.documents ? state.documents->find(document) : nullptr;
}

bool documentHadFrame(Document* document) { return document->hadFrame(); }

void releaseDocumentFromRegistry(void* document) {
    LibraryState& state = library();
    if (state.documents)
        state.documents->erase(static_cast<LumoDocument*>(document));
}

bool refusedOnEmulationThread(const char* exportName) {
    if (!V8EmulateThread::onEmulationThread())
        return false;
    KOVA_LOG(4, "VXJSEngineInterface") << exportName << " fail: called from a callback on the emulation thread";
    return true;
}

}  // namespace kova

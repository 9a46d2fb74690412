#include "engine/library_state.h"

#include <vector>

#include "thread/emulate_thread.h"
#include "worker/js_script_worker.h"

namespace kova {

// Without FinalizeParser the workers, documents and emulation thread are left to the process's
// end: releasing them now would reach tables whose static destructors have already run.
LibraryState::~LibraryState() {
    if (!initialised)
        return;
    if (thread)
        thread->abandon();
    abandonHeldObjects();
}

void LibraryState::abandonHeldObjects() {
    static auto* kept = new std::vector<std::shared_ptr<void>>;
    kept->emplace_back(std::move(documents));
    kept->emplace_back(std::move(validPool));
    kept->emplace_back(std::move(thread));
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

}  // namespace kova

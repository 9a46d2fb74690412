// The export layer's process-wide state, from InitializeParser to FinalizeParser.
#pragma once

#include <map>
#include <memory>

#include "engine/document_registry.h"
#include "lumo64.h"

namespace kova {

class JSScriptWorker;
class V8EmulateThread;

// Held workers by the handle the host got; a handle is never handed out twice, so one not in the
// pool is not held, and nothing is kept of the released ones.
using WorkerPool = std::map<LumoWorker*, std::shared_ptr<JSScriptWorker>>;

struct LibraryState {
    ~LibraryState();

    // Leaves the documents, the workers and the thread object (those not freed yet) allocated, and
    // reachable, to the process's end: an emulation thread that still runs may reach them.
    void abandonHeldObjects();

    // Read and written by the exports under the export guard.
    bool initialised = false;
    std::unique_ptr<DocumentRegistry> documents;
    std::unique_ptr<WorkerPool> validPool;
    std::unique_ptr<V8EmulateThread> thread;

    bool globalHookInstalled = false;
};

LibraryState& library();

// The document when the library is initialised and holds it, else null.
Document* registeredDocument(LumoDocument* document);
// Whether the load-time exports answer for a document as a page's: it has or had a page frame
// (a cleared worker lets its frame go, the answers stay).
bool documentHadFrame(Document* document);

// Emulation thread, for EVENT_RELEASE_DOCUMENT.
void releaseDocumentFromRegistry(void* document);

}  // namespace kova

// The export layer's process-wide state, from InitializeParser to FinalizeParser.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "engine/document_registry.h"
#include "lumo64.h"

namespace kova {

class JSScriptWorker;
class V8EmulateThread;

// Held workers by the handle the host got; a handle is never handed out twice.
using WorkerPool = std::map<LumoWorker*, std::shared_ptr<JSScriptWorker>>;
using InvalidWorkerPool = std::set<LumoWorker*>;

struct LibraryState {
    ~LibraryState();

    // Leaves the documents, the workers and the thread object (those not freed yet) allocated, and
    // reachable, to the process's end: an emulation thread that still runs may reach them.
    void abandonHeldObjects();

    bool initialised = false;
    // Non-recursive; serialises the worker exports' requests to the emulation thread. Taken
    // through ExportLock.
    std::mutex exportMutex;
    std::unique_ptr<DocumentRegistry> documents;
    std::unique_ptr<WorkerPool> validPool;
    // Handles released in this cycle; a later call with one logs once that it is invalid.
    std::unique_ptr<InvalidWorkerPool> invalidPool;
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

// The export mutex, held by the calling thread for the object's life; the thread is marked as
// holding it, so that a host callback there (a log line of the request) cannot wait on it.
class ExportLock {
public:
    ExportLock();
    ~ExportLock();
    ExportLock(const ExportLock&) = delete;
    ExportLock& operator=(const ExportLock&) = delete;
};

// An export that takes the export mutex, called from a host callback inside a request (on the
// emulation thread, or on the host thread that holds the mutex), would wait on itself: it logs
// and the caller answers "not held".
bool refusedReentry(const char* exportName);

// Marks the host callbacks of a DOM walk on this thread (IterateTagList, IterateScriptElement):
// FinalizeParser would free the tables the walk still reads.
class DomWalkCallbacks {
public:
    DomWalkCallbacks();
    ~DomWalkCallbacks();
    DomWalkCallbacks(const DomWalkCallbacks&) = delete;
    DomWalkCallbacks& operator=(const DomWalkCallbacks&) = delete;
};

// FinalizeParser's refusal inside a DOM walk's callback: logs and answers true.
bool refusedInDomWalk(const char* exportName);

}  // namespace kova

// Exports called from host callbacks: the export mutex and the places a callback can run in,
// each marked on its thread, and the one table of what an export called there must refuse.
#pragma once

namespace kova {

// The export mutex, held by the calling thread for the object's life; the thread is marked as
// holding it, so that a host callback there (a log line of the request) cannot wait on it.
class ExportLock {
public:
    ExportLock();
    ~ExportLock();
    ExportLock(const ExportLock&) = delete;
    ExportLock& operator=(const ExportLock&) = delete;
};

// The places, besides a request, a running export makes host callbacks in: a parse
// (CreateDocument, IncParseDocument), where an export that frees or changes what the parser uses
// would pull it from under the parse; a DOM walk (IterateTagList, IterateScriptElement), where
// FinalizeParser would free the tables the walk still reads.
enum class CallbackPlace { parse, domWalk };

// Marks the callbacks made on this thread during the object's life as made in the place.
class CallbacksInside {
public:
    explicit CallbacksInside(CallbackPlace place);
    ~CallbacksInside();
    CallbacksInside(const CallbacksInside&) = delete;
    CallbacksInside& operator=(const CallbacksInside&) = delete;

private:
    const CallbackPlace place_;
};

// True, with a logged line, when the export (one of the table's) is called where it must not
// run: inside a request (on the emulation thread, or on a host thread that holds the export
// mutex) it would wait on itself; inside a parse or a DOM walk it would free or change what the
// running export still uses. The caller then answers "not held".
bool refusedReentry(const char* exportName);

}  // namespace kova

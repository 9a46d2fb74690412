#include "engine/export_reentry.h"

#include <cstring>

#include "engine/library_state.h"
#include "events/host_events.h"
#include "thread/emulate_thread.h"

namespace kova {

namespace {

thread_local bool holdsExportMutex = false;
// How deep this thread is in each CallbackPlace.
thread_local int placeDepth[2] = {0, 0};

int& depthIn(CallbackPlace place) { return placeDepth[static_cast<int>(place)]; }

// Where a rule refuses its export, as bits.
enum RefusedIn : unsigned { kInRequest = 1, kInParse = 2, kInDomWalk = 4 };

struct Rule {
    const char* exportName;
    unsigned refusedIn;
};

// The exports that take the export mutex wait on it inside a request; inside a parse each of
// them frees or changes the document, its tokenizer or the tables the parser reads (a script
// run, a frame made or let go, the document's release, the teardown). A DOM walk holds its
// document and reads only the tables: only the teardown is refused there. (IncParseDocument
// refuses only the parse of its own document, which its tokenizer tells.)
constexpr Rule kRules[] = {
    {"V8InitWorker", kInRequest | kInParse},
    {"V8CreateContext", kInRequest | kInParse},
    {"V8InstallGlobalHook", kInRequest | kInParse},
    {"V8EmulationScript", kInRequest | kInParse},
    {"V8ClearContext", kInRequest | kInParse},
    {"V8ReleaseWorker", kInRequest | kInParse},
    {"ReleaseDocument", kInRequest | kInParse},
    {"FinalizeParser", kInRequest | kInParse | kInDomWalk},
};

unsigned refusedPlaces(const char* exportName) {
    for (const Rule& rule : kRules) {
        if (!std::strcmp(rule.exportName, exportName))
            return rule.refusedIn;
    }
    return 0;
}

// Where a callback on this thread runs now, as the line names it; null outside every place the
// export is refused in.
const char* placeRefusing(unsigned refusedIn) {
    if ((refusedIn & kInRequest) && V8EmulateThread::onEmulationThread())
        return "on the emulation thread";
    if ((refusedIn & kInRequest) && holdsExportMutex)
        return "inside another export's request";
    if ((refusedIn & kInParse) && depthIn(CallbackPlace::parse))
        return "inside a parse";
    if ((refusedIn & kInDomWalk) && depthIn(CallbackPlace::domWalk))
        return "of a DOM walk";
    return nullptr;
}

}  // namespace

ExportLock::ExportLock() {
    library().exportMutex.lock();
    holdsExportMutex = true;
}

ExportLock::~ExportLock() {
    holdsExportMutex = false;
    library().exportMutex.unlock();
}

CallbacksInside::CallbacksInside(CallbackPlace place) : place_(place) { ++depthIn(place_); }

CallbacksInside::~CallbacksInside() { --depthIn(place_); }

bool refusedReentry(const char* exportName) {
    const char* where = placeRefusing(refusedPlaces(exportName));
    if (!where)
        return false;
    KOVA_LOG(4, "VXJSEngineInterface") << exportName << " fail: called from a callback " << where;
    return true;
}

}  // namespace kova

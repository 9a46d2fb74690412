#include "engine/export_guard.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "events/host_events.h"
#include "thread/emulate_thread.h"

namespace kova {

namespace {

constexpr const char* kLogFile = "VXJSEngineInterface";

// How deep this thread is in each place (the count of Place::none is never read).
thread_local unsigned placeDepth[4] = {0, 0, 0, 0};

unsigned& depthIn(Place place) { return placeDepth[static_cast<int>(place)]; }

// The export lock: the host thread inside the library, as deep as its callbacks call exports.
// Never destroyed: a host may call an export while the process's statics go.
struct ExportLock {
    std::mutex mutex;
    std::condition_variable released;
    std::thread::id holder;
    unsigned depth = 0;
};

ExportLock& exportLock() {
    static auto* lock = new ExportLock;
    return *lock;
}

// False when another host thread holds the lock and the caller does not wait for it.
bool takeExportLock(bool wait) {
    ExportLock& lock = exportLock();
    std::unique_lock<std::mutex> held(lock.mutex);
    const std::thread::id self = std::this_thread::get_id();
    if (lock.depth && lock.holder != self) {
        if (!wait)
            return false;
        lock.released.wait(held, [&lock] { return lock.depth == 0; });
    }
    lock.holder = self;
    ++lock.depth;
    return true;
}

void releaseExportLock() {
    ExportLock& lock = exportLock();
    std::lock_guard<std::mutex> held(lock.mutex);
    if (--lock.depth)
        return;
    lock.holder = std::thread::id();
    lock.released.notify_all();
}

bool forHostThreads(Road road) { return road == Road::host || road == Road::hostWaiting; }

}  // namespace

ExportEntry::ExportEntry(Export id) : rule_(exportRule(id)) {
    refusal_ = refusalHere();
    if (refusal_ || !forHostThreads(rule_.road) || V8EmulateThread::onEmulationThread()) {
        if (!refusal_)
            ++depthIn(rule_.marks);
        return;
    }
    if (!takeExportLock(rule_.road == Road::hostWaiting)) {
        refusal_ = "called from another thread while an export runs";
        return;
    }
    holdsLock_ = true;
    ++depthIn(rule_.marks);
}

ExportEntry::~ExportEntry() {
    if (refusal_)
        return;
    --depthIn(rule_.marks);
    if (holdsLock_)
        releaseExportLock();
}

// Where the export must not run now, as its line says; null where it may.
const char* ExportEntry::refusalHere() const {
    const unsigned refusedIn = rule_.refusedIn;
    const bool onEmulationThread = V8EmulateThread::onEmulationThread();
    if ((refusedIn & kInRequest) && onEmulationThread)
        return "called from a callback on the emulation thread";
    if ((refusedIn & kInRequest) && depthIn(Place::request))
        return "called from a callback inside another export's request";
    if ((refusedIn & kInParse) && depthIn(Place::parse))
        return "called from a callback inside a parse";
    if ((refusedIn & kInDomWalk) && depthIn(Place::domWalk))
        return "called from a callback of a DOM walk";
    if (!forHostThreads(rule_.road))
        return nullptr;
    if (onEmulationThread && !V8EmulateThread::servingRequest())
        return "called from a callback between requests";
    if (!onEmulationThread && V8EmulateThread::waitingForScriptRun())
        return "called while a script runs";
    return nullptr;
}

void ExportEntry::logRefusal() const { KOVA_LOG(4, kLogFile) << rule_.name << " fail: " << refusal_; }

void ExportEntry::logOutOfMemory() const { KOVA_LOG(3, kLogFile) << rule_.name << " fail: out of memory"; }

void ExportEntry::logFailure(const char* what) const {
    KOVA_LOG(4, kLogFile) << rule_.name << " fail: unexpected exception " << what;
}

}  // namespace kova

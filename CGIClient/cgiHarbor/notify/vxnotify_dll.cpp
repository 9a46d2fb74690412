/*
 * Loads a shared library at run time and forwards event-log calls to it through function pointers.
 * Load keeps either the whole set of entry points or none. The constructor runs it without passing
 * on the result, so a failed load shows only in IsLoaded and in the kNotBound that the forwarding
 * methods then return in place of calling through a null pointer. The calls are traced on the way
 * in, and except for closing, with their result too.
 */
#include "notify/vxnotify_dll.h"

#include <cstdint>

#include "com/layer_trace.h"

namespace {

constexpr const char* kLibraryFile = "libvxnotify.so";
constexpr const char* kSource = "smu_CVxNotifyDLL";
constexpr int kLevel = 5;
constexpr int kNotBound = -2;
// The system errors a failed load or bind reports.
constexpr int kModuleNotFound = 126;
// A fixed number, not one asked of the system: the trace shows 127 whichever entry point was
// absent.
constexpr int kProcedureNotFound = 127;

// The cast takes the signature on trust, so Function has to match what the library exports under
// that name; the compiler cannot check it.
template <class Function>
Function bind(OS::LibraryHandle library, const char* name) {
    return reinterpret_cast<Function>(OS::libraryFunction(library, name));
}

}  // namespace

CVxNotifyDLL::CVxNotifyDLL() { Load(); }

CVxNotifyDLL::~CVxNotifyDLL() {
    if (library_ && OS::freeLibrary(library_))
        library_ = nullptr;
}

// Only forgets the handle and pointers. It does not release the library, which has to be freed
// beforehand.
void CVxNotifyDLL::clear() {
    library_ = nullptr;
    initDefaultEventSource_ = nullptr;
    reportEventLog_ = nullptr;
    openEventSource_ = nullptr;
    closeEventSource_ = nullptr;
    reportEventLogEx_ = nullptr;
}

// May be called again: a library already held is kept and its entry points are looked up anew,
// while after a failure the load starts from the beginning.
bool CVxNotifyDLL::Load() {
    if (!library_) {
        library_ = OS::loadLibrary(kLibraryFile);
        if (!library_) {
            LayerTrace::traceA(kLevel, kSource, 78, "CVxNotifyDLL::CVxNotifyDLL() LoadLibrary(vxnotify.dll) error = %d",
                               kModuleNotFound);
            // The entry points need no clearing here, since they are null whenever no library is
            // held.
            return false;
        }
    }
    initDefaultEventSource_ = bind<InitDefaultEventSourceFunction>(library_, "InitDefaultEventSource");
    reportEventLog_ = bind<ReportEventLogFunction>(library_, "ReportEventLog");
    openEventSource_ = bind<OpenEventSourceFunction>(library_, "OpenEventSource");
    closeEventSource_ = bind<CloseEventSourceFunction>(library_, "CloseEventSource");
    reportEventLogEx_ = bind<ReportEventLogExFunction>(library_, "ReportEventLogEx");
    // A single missing entry point gives up the whole library, so the wrapper is not left half
    // bound.
    if (initDefaultEventSource_ && reportEventLog_ && openEventSource_ && closeEventSource_ && reportEventLogEx_)
        return true;
    LayerTrace::traceA(kLevel, kSource, 65, "CVxNotifyDLL::CVxNotifyDLL() GetProcAddress error = %d",
                       kProcedureNotFound);
    // Freed before clear(), which drops the handle. The pointers have to go as well, because they
    // would lead into a library that may no longer be mapped.
    OS::freeLibrary(library_);
    clear();
    return false;
}

int CVxNotifyDLL::InitDefaultEventSource(const char* source) {
    LayerTrace::traceA(kLevel, kSource, 86, "CVxNotifyDLL::InitDefaultEventSource(%s)", source);
    int result = initDefaultEventSource_ ? initDefaultEventSource_(source) : kNotBound;
    LayerTrace::traceA(kLevel, kSource, 89, "CVxNotifyDLL::InitDefaultEventSource(%s) return %d", source, result);
    return result;
}

int CVxNotifyDLL::OpenEventSource(const char* server, const char* source, VxEventSource* handle) {
    const char* shownServer = server ? server : "NULL";
    // Cut to the width that %X prints, so on a 64-bit system the trace shows just the low half:
    // 0x7FFC12345678 appears as 12345678.
    unsigned handleAddress = static_cast<unsigned>(reinterpret_cast<uintptr_t>(handle));
    LayerTrace::traceA(kLevel, kSource, 106, "CVxNotifyDLL::OpenEventSource(%s, %s, %X)", shownServer, source,
                       handleAddress);
    int result = openEventSource_ ? openEventSource_(server, source, handle) : kNotBound;
    LayerTrace::traceA(kLevel, kSource, 109, "CVxNotifyDLL::OpenEventSource(%s, %s, %X) return %d", shownServer,
                       source, handleAddress, result);
    return result;
}

int CVxNotifyDLL::CloseEventSource(VxEventSource handle) {
    LayerTrace::traceA(kLevel, kSource, 116, "CVxNotifyDLL::CloseEventSource(%d)", handle);
    return closeEventSource_ ? closeEventSource_(handle) : kNotBound;
}

int CVxNotifyDLL::ReportEventLogEx(VxEventSource handle, int eventType, uint16_t category, uint32_t eventId,
                                   const char* text) {
    // The event id is traced as signed, so 0xC0000001 appears as -1073741823; the library still
    // gets the unsigned value.
    LayerTrace::traceA(kLevel, kSource, 126, "CVxNotifyDLL::ReportEventLogEx(%d, %d, %d, %d, %s)", handle, eventType,
                       category, static_cast<int>(eventId), text);
    int result = reportEventLogEx_ ? reportEventLogEx_(handle, eventType, category, eventId, text, 0) : kNotBound;
    LayerTrace::traceA(kLevel, kSource, 129, "CVxNotifyDLL::ReportEventLogEx(%d, %d, %d, %d, %s) return %d", handle,
                       eventType, category, static_cast<int>(eventId), text, result);
    return result;
}

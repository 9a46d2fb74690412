// SetParserOption and the host callback table.
#include "engine/export_guard.h"
#include "events/host_events.h"
#include "lumo64.h"
#include "options/engine_options.h"

using namespace kova;

// Passes option settings and the host's callback registrations on to EngineOptions and HostEvents,
// each call under its own Export id in the guard. The arguments are not checked here: null
// pointers and unknown types reach those classes as the host gave them.
extern "C" LUMO_EXPORT int SetParserOption(int option, const void* value, int size) {
    return guardedExport<int>(Export::SetParserOption,
                              [&] { return EngineOptions::instance().set(option, value, size); });
}

extern "C" LUMO_EXPORT int RegisterEvent(int type, LumoEventCallback callback, intptr_t hostValue) {
    return guardedExport<int>(Export::RegisterEvent,
                              [&] { return HostEvents::registerEvent(type, callback, hostValue); });
}

extern "C" LUMO_EXPORT int UnregisterEvent(int type) {
    return guardedExport<int>(Export::UnregisterEvent, [type] { return HostEvents::unregisterEvent(type); });
}

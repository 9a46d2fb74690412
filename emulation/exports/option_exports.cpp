// SetParserOption and the host callback table.
#include "events/host_events.h"
#include "lumo64.h"
#include "options/engine_options.h"

extern "C" LUMO_EXPORT int SetParserOption(int option, const void* value, int size) {
    return kova::EngineOptions::instance().set(option, value, size);
}

extern "C" LUMO_EXPORT int RegisterEvent(int type, LumoEventCallback callback, intptr_t hostValue) {
    return kova::HostEvents::registerEvent(type, callback, hostValue);
}

extern "C" LUMO_EXPORT int UnregisterEvent(int type) { return kova::HostEvents::unregisterEvent(type); }

// A notification library for tests: it records every call as one line and writes no log.
// The recorded lines survive the loader's unload/reload cycles while the test holds a load.
#include <cstdio>
#include <mutex>
#include <string>

#include "standins/vxnotify/vxnotify.h"

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::mutex callsMutex;
std::string calls;
VxEventSource nextHandle = 40;

void record(const std::string& line) {
    std::lock_guard<std::mutex> lock(callsMutex);
    calls += line + "\n";
}

std::string text(const char* value) { return value ? value : "(null)"; }

}  // namespace

FAKE_EXPORT int InitDefaultEventSource(const char* source) {
    record("InitDefaultEventSource(" + text(source) + ")");
    return 0;
}

FAKE_EXPORT int OpenEventSource(const char* server, const char* source, VxEventSource* handle) {
    record("OpenEventSource(" + text(server) + ", " + text(source) + ")");
    *handle = ++nextHandle;
    return 0;
}

FAKE_EXPORT int CloseEventSource(VxEventSource handle) {
    record("CloseEventSource(" + std::to_string(handle) + ")");
    return 0;
}

FAKE_EXPORT int ReportEventLogEx(VxEventSource handle, int eventType, uint16_t category, uint32_t eventId,
                                 const char* message, int rawData) {
    char head[128];
    std::snprintf(head, sizeof head, "ReportEventLogEx(%d, %d, %u, 0x%08X, %d, ", handle, eventType,
                  static_cast<unsigned>(category), static_cast<unsigned>(eventId), rawData);
    record(head + text(message) + ")");
    return 7;
}

FAKE_EXPORT int ReportEventLog(int eventType, uint32_t eventId, const char* message) {
    record("ReportEventLog(" + text(message) + ")");
    return 0;
}

// Hands over the recorded lines and forgets them.
FAKE_EXPORT const char* vxnotify_fake_take_calls() {
    static std::string taken;
    std::lock_guard<std::mutex> lock(callsMutex);
    taken.swap(calls);
    calls.clear();
    return taken.c_str();
}

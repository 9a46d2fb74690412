/*
 * Keeps a table of named event sources and turns each accepted report into one syslog line. A
 * caller either opens a source, reports under the handle it gets and closes it, or reports without
 * a handle under the default source name. The default name, the table and the last handle number
 * are shared by all threads, so the exported functions touch them only while holding one mutex.
 * Null and empty arguments are refused before the lock is taken; a handle can only be checked
 * under it.
 */
#include "vxnotify.h"

#include <syslog.h>

#include <map>
#include <mutex>
#include <string>

#define VXNOTIFY_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kBadArgument = -1;
constexpr int kRemoteServer = -3;
constexpr int kNoHandle = -4;

std::mutex stateMutex;
std::string defaultSource = "vxnotify";
std::map<VxEventSource, std::string> openSources;
// Handles count up from 1 and are not reused after a close, so a stale handle is refused instead
// of reaching a newer source.
VxEventSource lastHandle = 0;

int priorityOf(int eventType) {
    switch (eventType) {
    case 1:
        return LOG_ERR;
    case 2:
        return LOG_WARNING;
    case 4:
        return LOG_INFO;
    default:
        return LOG_NOTICE;
    }
}

void writeEntry(const std::string& source, int eventType, uint16_t category, uint32_t eventId, const char* text) {
    ::syslog(LOG_USER | priorityOf(eventType), "%s: [type %d category %u event 0x%08X] %s", source.c_str(), eventType,
             static_cast<unsigned>(category), static_cast<unsigned>(eventId), text);
}

}  // namespace

VXNOTIFY_EXPORT int InitDefaultEventSource(const char* source) {
    if (!source || !*source)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(stateMutex);
    defaultSource = source;
    return 0;
}

VXNOTIFY_EXPORT int OpenEventSource(const char* server, const char* source, VxEventSource* handle) {
    if (!source || !*source || !handle)
        return kBadArgument;
    if (server && *server)
        return kRemoteServer;
    std::lock_guard<std::mutex> lock(stateMutex);
    // Checked before the increment, which would otherwise overflow a signed integer.
    if (lastHandle == INT32_MAX)
        return kNoHandle;
    *handle = ++lastHandle;
    openSources[*handle] = source;
    return 0;
}

VXNOTIFY_EXPORT int CloseEventSource(VxEventSource handle) {
    std::lock_guard<std::mutex> lock(stateMutex);
    return openSources.erase(handle) ? 0 : kBadArgument;
}

VXNOTIFY_EXPORT int ReportEventLogEx(VxEventSource handle, int eventType, uint16_t category, uint32_t eventId,
                                     const char* text, int) {
    if (!text)
        return kBadArgument;
    // Held until the entry is written, because a close on another thread would destroy the source
    // name that is being printed.
    std::lock_guard<std::mutex> lock(stateMutex);
    auto source = openSources.find(handle);
    if (source == openSources.end())
        return kBadArgument;
    writeEntry(source->second, eventType, category, eventId, text);
    return 0;
}

VXNOTIFY_EXPORT int ReportEventLog(int eventType, uint32_t eventId, const char* text) {
    if (!text)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(stateMutex);
    writeEntry(defaultSource, eventType, 0, eventId, text);
    return 0;
}

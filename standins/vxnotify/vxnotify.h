// Event-notification library: writes entries under a named event source into the system's
// event log, which on this platform is syslog. Loaded at run time by name ("vxnotify", the file
// libvxnotify.so): the programs that load it find it in ../lib beside their own folder through
// their run path ($ORIGIN/../lib, see CGIClient/cgiHarbor/CMakeLists.txt), never in the working directory.
//
// Results: 0 success, -1 bad argument or unknown handle, -3 a remote server was named
// (only the local log is reachable), -4 no free handle.
// Event types: 1 error, 2 warning, 4 information, 8 audit success, 16 audit failure;
// they choose the syslog priority (err, warning, info, notice, notice).
#pragma once

#include <cstdint>

extern "C" {

using VxEventSource = int32_t;

// Names the source that entries go under when no handle is given; also the default ident.
int InitDefaultEventSource(const char* source);
// Opens a source for reporting; server must be null or empty. Writes the handle on success.
int OpenEventSource(const char* server, const char* source, VxEventSource* handle);
int CloseEventSource(VxEventSource handle);
// One entry: "<source>: [type <t> category <c> event 0x<id>] <text>". rawData is ignored.
int ReportEventLogEx(VxEventSource handle, int eventType, uint16_t category, uint32_t eventId, const char* text,
                     int rawData);
// The same under the default source, category 0.
int ReportEventLog(int eventType, uint32_t eventId, const char* text);

using InitDefaultEventSourceFunction = int (*)(const char*);
using OpenEventSourceFunction = int (*)(const char*, const char*, VxEventSource*);
using CloseEventSourceFunction = int (*)(VxEventSource);
using ReportEventLogExFunction = int (*)(VxEventSource, int, uint16_t, uint32_t, const char*, int);
using ReportEventLogFunction = int (*)(int, uint32_t, const char*);
}

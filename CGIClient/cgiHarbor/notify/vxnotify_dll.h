// Access to the event-notification library "vxnotify", loaded by file name for the life of the wrapper.
#pragma once

#include "os/library.h"
#include "standins/vxnotify/vxnotify.h"

class CVxNotifyDLL {
public:
    // Loads the library and binds its entry points (see Load).
    CVxNotifyDLL();
    ~CVxNotifyDLL();
    CVxNotifyDLL(const CVxNotifyDLL&) = delete;
    CVxNotifyDLL& operator=(const CVxNotifyDLL&) = delete;

    // True when the library is held and all five entry points are bound; on a failed bind the
    // library is released and every entry point cleared.
    bool Load();
    bool IsLoaded() const { return library_ != nullptr; }

    // Each call answers -2 when its entry point is not bound; any other value is the library's.
    int InitDefaultEventSource(const char* source);
    int OpenEventSource(const char* server, const char* source, VxEventSource* handle);
    int CloseEventSource(VxEventSource handle);
    int ReportEventLogEx(VxEventSource handle, int eventType, uint16_t category, uint32_t eventId, const char* text);

private:
    void clear();

    OS::LibraryHandle library_ = nullptr;
    InitDefaultEventSourceFunction initDefaultEventSource_ = nullptr;
    ReportEventLogFunction reportEventLog_ = nullptr;
    OpenEventSourceFunction openEventSource_ = nullptr;
    CloseEventSourceFunction closeEventSource_ = nullptr;
    ReportEventLogExFunction reportEventLogEx_ = nullptr;
};

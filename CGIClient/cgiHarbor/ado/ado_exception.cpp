/*
 * Turns a caught ComError into one block of text for the trace and, depending on its code, the
 * event log, then throws it on as a CADOException if asked. InternalThrowADOException builds the
 * text and hands it to ReportADOErrorEvent, which writes it through vxnotify under one shared
 * lock. The exception carries only the code and description, not the full report.
 */
#include "ado/ado_exception.h"

#include <unistd.h>

#include "com/layer_trace.h"
#include "com/text_format.h"
#include "notify/vxnotify_dll.h"
#include "os/code_page.h"
#include "os/file_version.h"
#include "os/thread.h"
#include "os/utf8_conversion.h"
#include "sync/critical_section.h"
#include "text/mbwc.h"

namespace ADOHelper {
namespace {

constexpr size_t kReportUnits = 2048;
constexpr unsigned kDatabaseEventId = 0xC0050384u;
constexpr int kErrorEventType = 1;
constexpr const char* kEventSource = "Vantor Fenwatch Database Server";

// A static inside the function is built on first use, so a report made during start-up still finds
// a constructed lock.
UTIL::CCriticalSection& reportLock() {
    static UTIL::CCriticalSection reports;
    return reports;
}

// Holds the report lock for a scope; a failed lock is ignored and the report goes ahead.
class ReportLockHold {
public:
    ReportLockHold() { reportLock().Lock(); }
    ~ReportLockHold() { reportLock().Unlock(); }
    ReportLockHold(const ReportLockHold&) = delete;
    ReportLockHold& operator=(const ReportLockHold&) = delete;
};

std::u16string describe(const ComError& error, const char16_t* info) {
    std::u16string text = u"ADOException: Code meaning = " + error.ErrorMessage() + u" Source = " + error.Source() +
                          u" Description = " + error.Description();
    if (info)
        text += u" Info = " + std::u16string(info);
    return text;
}

struct ShownVersion {
    unsigned major = 0, minor = 0, third = 0;
};

ShownVersion versionOf(const std::string& path) {
    ShownVersion shown;
    if (auto version = OS::fileVersion(path)) {
        // Each version word packs two 16-bit numbers, high half first: 0x00050002 gives major 5
        // and minor 2. A program without version data shows as 0.0.0.
        shown.major = version->mostSignificant >> 16;
        shown.minor = version->mostSignificant & 0xFFFF;
        shown.third = version->leastSignificant & 0xFFFF;
    }
    return shown;
}

}  // namespace

void InternalThrowADOException(const ComError& error, bool reportGenericFailure, const char16_t* info,
                               const char16_t* parameterDump, const char* function, const char* sourceFile, int line,
                               bool rethrow) {
    std::u16string description = describe(error, info);
    std::string program = OS::runningProgramPath();
    ShownVersion version = versionOf(program);
    unsigned processId = static_cast<unsigned>(::getpid());
    unsigned threadId = static_cast<unsigned>(OS::currentThreadId());
    HRESULT hr = error.Error();
    // The result code is printed signed and in hex, so E_FAIL reads -2147467259(0x80004005). Null
    // names become empty strings because %s must not get a null pointer.
    std::u16string report = formatUtf16(
        kReportUnits,
        "\r\nException Type: ADOException \r\nProgram:[ %s ] (%u.%u.%u) \r\nProcess ID:[ %u(0x%08x) ] Thread ID[ "
        "%u(0x%08x) ]\r\nError Code[ %d(0x%08x) ]\r\nError Description[ %s ]\r\nFunction:[%s] Source file:[ %s(%d) ]",
        program.c_str(), version.major, version.minor, version.third, processId, processId, threadId, threadId, hr,
        static_cast<unsigned>(hr), OS::utf8FromWide(description).c_str(), function ? function : "",
        sourceFile ? sourceFile : "", line);
    LayerTrace::traceW(68, "ADOHelper", 113, "%s - %s", "InternalThrowADOException", OS::utf8FromWide(report).c_str());
    if (hr != E_FAIL || reportGenericFailure) {
        // The dump is added to a copy after tracing, so the trace does not contain it.
        std::u16string event = report;
        if (parameterDump)
            event += u"\r\nParameter Dump: \r\n" + std::u16string(parameterDump);
        ReportADOErrorEvent(event, kErrorEventType, kDatabaseEventId);
    }
    if (rethrow)
        throw CADOException(hr, description);
}

void ReportADOErrorEvent(const std::u16string& text, int eventType, unsigned code) {
    CVxNotifyDLL notify;
    if (!notify.IsLoaded())
        return;
    // Covers the whole sequence from setting the source to closing it, and is declared after
    // notify so that the lock is released before notify is destroyed.
    ReportLockHold hold;
    notify.InitDefaultEventSource(kEventSource);
    VxEventSource handle = 0;
    notify.OpenEventSource(nullptr, kEventSource, &handle);
    std::string narrow;
    MBWC::ToString(text.c_str(), narrow, OS::kCodePageAnsi, 0, nullptr);
    // Takes bits 16 to 27 of the code: 0xC0050384 gives category 5.
    uint16_t category = static_cast<uint16_t>((code >> 16) & 0x0FFF);
    notify.ReportEventLogEx(handle, eventType, category, code, narrow.c_str());
    notify.CloseEventSource(handle);
}

}  // namespace ADOHelper


/*
 * Turns trace values into a command record and writes it to the log server's pipe, with a new
 * connection for each record sent. Narrow texts are widened first and then join the same path.
 * Three process-wide flags steer the sending: one blocks nested sends, one limits the absence
 * notice to once, and one gives up after a stall. Failures are reported to the trace library,
 * because the ordinary trace call would lead back here.
 */
#include "trace/log_client.h"

#include <string>

#include "os/code_page.h"
#include "os/deadline.h"
#include "os/named_pipe_error.h"
#include "os/service_wait.h"
#include "pipes/pipe_client.h"
#include "text/mbwc.h"
#include "trace/debug_log.h"
#include "trace/trace_levels.h"

namespace LogClient {

namespace {

constexpr const char* kSource = "logcl_Command";
bool sending = false;
bool absenceNoted = false;
// Set once the server was busy or did not take a line: later lines are dropped at once, so a
// stalled log server costs one bounded wait per run, not one per line.
bool serverStalled = false;

}  // namespace

bool Sending() { return sending; }

CCmdProtocol MakeRecord(int32_t time, uint32_t processId, uint32_t threadId, int level, const char16_t* sourceFile,
                        int line, const char16_t* message) {
    CCmdProtocol record;
    record.Append(u"LOG_WRITE").Append(static_cast<int>(time)).Append(static_cast<unsigned>(processId));
    record.Append(static_cast<unsigned>(threadId)).Append(level).Append(sourceFile).Append(line).Append(message);
    return record;
}

bool LogWrite(int32_t time, uint32_t processId, uint32_t threadId, int level, const char16_t* sourceFile,
              int line, const char16_t* message) {
    return SendCommand(MakeRecord(time, processId, threadId, level, sourceFile, line, message));
}

bool LogWriteA(int32_t time, uint32_t processId, uint32_t threadId, int level, const char* sourceFile, int line,
               const char* message) {
    std::u16string wideSource, wideMessage;
    // A null text is sent as an empty field, so the fields after it keep their places.
    MBWC::ToWString(sourceFile ? sourceFile : "", wideSource, OS::kCodePageAnsi, 0, nullptr);
    MBWC::ToWString(message ? message : "", wideMessage, OS::kCodePageAnsi, 0, nullptr);
    return LogWrite(time, processId, threadId, level, wideSource.c_str(), line, wideMessage.c_str());
}

bool SendCommand(const CCmdProtocol& record) {
    if (sending || serverStalled)
        return false;  // a line about sending a line is not sent
    // Set before connecting, because the pipe layer traces too and its lines would otherwise come
    // back into this function.
    sending = true;
    const OS::Deadline deadline(OS::serviceWaitMs());
    CPipeClient client;
    bool sent = false;
    if (!client.Connect(u"Log_ServerNamePipe", deadline)) {
        // Read at once, before a later call can change it.
        uint32_t error = OS::lastError();
        // Among failed connections only a busy pipe counts as a stall. A missing server leaves the
        // flag false, so the next line tries again and logging can begin once the server is up.
        serverStalled = error == OS::kErrorPipeBusy;
        if (error != OS::kErrorFileNotFound) {
            DebugLog::TraceLibraryA(kTraceServiceFailure, kSource, 119, "Initial pipe client failed! err=%d",
                                    static_cast<int>(error));
        } else if (!absenceNoted) {
            absenceNoted = true;
            DebugLog::TraceLibraryA(kTraceServiceFailure, kSource, 114,
                                    "Need to Start LogServer for turn on debug log.");
        }
    } else {
        auto count = static_cast<uint32_t>(record.WireBytes());
        sent = client.Write(record.c_str(), &count, deadline);
        serverStalled = !sent;
        if (!sent)
            DebugLog::TraceLibraryA(kTraceServiceFailure, kSource, 126, "pipe send failed!. err=%d",
                                    static_cast<int>(OS::lastError()));
    }
    client.Close();
    // Cleared after Close, so lines traced while the connection is closing are still kept from the
    // server.
    sending = false;
    return sent;
}

}  // namespace LogClient

#include "trace/log_client.h"

#include <string>

#include "os/code_page.h"
#include "text/mbwc.h"

namespace LogClient {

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
    MBWC::ToWString(sourceFile ? sourceFile : "", wideSource, OS::kCodePageAnsi, 0, nullptr);
    MBWC::ToWString(message ? message : "", wideMessage, OS::kCodePageAnsi, 0, nullptr);
    return LogWrite(time, processId, threadId, level, wideSource.c_str(), line, wideMessage.c_str());
}

bool SendCommand(const CCmdProtocol&) {
    // No pipe client yet: the line is dropped.
    return false;
}

}  // namespace LogClient

// Sends trace lines to the log server as LOG_WRITE commands, one pipe connection per line.
#pragma once

#include <cstdint>

#include "protocol/cmd_protocol.h"

namespace LogClient {

// "LOG_WRITE", time, process id, thread id, level, source file, line, message.
CCmdProtocol MakeRecord(int32_t time, uint32_t processId, uint32_t threadId, int level, const char16_t* sourceFile,
                        int line, const char16_t* message);

bool LogWrite(int32_t time, uint32_t processId, uint32_t threadId, int level, const char16_t* sourceFile,
              int line, const char16_t* message);
// The same with narrow texts of the ANSI code page.
bool LogWriteA(int32_t time, uint32_t processId, uint32_t threadId, int level, const char* sourceFile, int line,
               const char* message);
// True when the whole record was written, the connection and the write within one service wait
// (OS::serviceWaitMs()). Lines that arise while one is sent are dropped, and so are all lines after
// one that the server was too busy to take.
bool SendCommand(const CCmdProtocol& record);
// True while a record is being sent.
bool Sending();

}  // namespace LogClient

/*
 * Sends one command to the database server over a connection of its own. SetUIDConfFlag converts
 * the identifier, DbSetConfFlag builds the command line, and DbClient connects, writes the header
 * and the command, and closes. No reply is read, so success says that the command was written, not
 * that the server carried it out.
 */
#include "protocol/db_client.h"

#include <string>

#include "os/code_page.h"
#include "os/deadline.h"
#include "os/named_pipe_error.h"
#include "os/service_wait.h"
#include "pipes/pipe_client.h"
#include "protocol/db_api_header.h"
#include "text/mbwc.h"
#include "trace/debug_log.h"
#include "trace/trace_levels.h"

namespace {

constexpr int kIdentifierUnits = 1024;
constexpr const char* kSource = "protocol_db_client";

bool writeAll(CPipeClient& client, const void* bytes, uint32_t count, const OS::Deadline& deadline) {
    uint32_t written = count;
    return client.Write(bytes, &written, deadline);
}

}  // namespace

CCmdProtocol MakeSetConfFlagCommand(const char16_t* identifier, int a, int b, int c) {
    CCmdProtocol command;
    // The last parameter goes out ahead of the other two: a=0, b=128, c=1 gives the fields 1, 0,
    // 128 after the identifier.
    command.Append(u"DB_SET_CONF_FLAG").Append(identifier).Append(c).Append(a).Append(b);
    return command;
}

bool SetUIDConfFlag(const char* identifier, int a, int b, int c) {
    char16_t buffer[kIdentifierUnits] = {};
    if (MBWC::MBToWC(identifier, buffer, kIdentifierUnits, OS::kCodePageAnsi, 0) == 0) {
        // The empty field would name another agent than the one that asked.
        DebugLog::TraceA(kTraceFailure, kSource, __LINE__, "%s - UID refused: it cannot be converted", "SetUIDConfFlag");
        return false;
    }
    return DbSetConfFlag(buffer, a, b, c);
}

bool DbSetConfFlag(const char16_t* identifier, int a, int b, int c) {
    return DbClient(MakeSetConfFlagCommand(identifier, a, b, c), u"");
}

bool SendDbApiHeader(CPipeClient& client, const char16_t* extra, const OS::Deadline& deadline) {
    CDbApiHeader header;
    header.FillInContent(extra);
    uint8_t magic[4], length[4];
    // Shifting puts the lowest byte first whatever the byte order of the machine: 0x0E1A0703 goes
    // out as 03 07 1A 0E.
    for (int i = 0; i < 4; ++i) {
        magic[i] = static_cast<uint8_t>(header.magic >> (8 * i));
        length[i] = static_cast<uint8_t>(header.length >> (8 * i));
    }
    // Each result has its own variable, so the later writes are tried even after one has failed;
    // joining the calls with && would skip them.
    bool magicSent = writeAll(client, magic, 4, deadline);
    bool lengthSent = writeAll(client, length, 4, deadline);
    bool messageSent = writeAll(client, header.message.GetBuffer(), header.length, deadline);
    bool sent = magicSent && lengthSent && messageSent;
    if (sent)
        DebugLog::TraceA(kTraceProgress, kSource, __LINE__, "%s - sent DB API header successfully", "SendDbApiHeader");
    else
        DebugLog::TraceA(kTraceFailure, kSource, __LINE__, "%s - fail to send DB API header", "SendDbApiHeader");
    return sent;
}

bool DbClient(const CCmdProtocol& command, const char16_t* extra) {
    const OS::Deadline deadline(OS::serviceWaitMs());
    CPipeClient client;
    if (!client.Connect(u"DbServerNamePipe", deadline)) {
        DebugLog::TraceA(kTraceServiceFailure, kSource, __LINE__, "Initial pipe client failed! err=%d",
                         static_cast<int>(OS::lastError()));
        client.Close();
        return false;
    }
    // The result is not used: the command is written whether or not the header went out, and that
    // write alone decides what the function returns.
    SendDbApiHeader(client, extra, deadline);
    // The count includes the terminating zero unit, which c_str() supplies: a command of 10 units
    // takes 22 bytes.
    bool sent = writeAll(client, command.c_str(), static_cast<uint32_t>(command.WireBytes()), deadline);
    if (sent) {
        // This narrow copy serves the trace only; the server gets the UTF-16 text.
        std::string line;
        MBWC::ToString(command.c_str(), line, OS::kCodePageAnsi, 0, nullptr);
        DebugLog::TraceA(kTraceCommandSent, kSource, __LINE__, "[DbClient] Send %s", line.c_str());
    } else {
        DebugLog::TraceA(kTraceServiceFailure, kSource, __LINE__, "pipe send failed!. err=%d",
                         static_cast<int>(OS::lastError()));
    }
    client.Close();
    return sent;
}

/*
 * Runs one request and reply over named pipes, using the same serializer for both directions. The
 * request is patched, detached and sent, the reply is collected in pieces of up to 1024 bytes
 * under one shared deadline, and only a complete reply replaces the serializer's content.
 */
#include "signing/sign_request.h"

#include <string>

#include "ipc/msg_serializer.h"
#include "os/deadline.h"
#include "os/service_wait.h"
#include "pipes/pipe_exchange.h"
#include "pipes/pipe_server.h"
#include "trace/debug_log.h"
#include "trace/trace_levels.h"

namespace {

constexpr const char* kSource = "signing_sign_request";

}  // namespace

bool SendSignRequest(CMsgSerializer& message) {
    std::u16string replyPipe = message.GetUniqueId();
    CPipeServer server;
    if (!message.PatchHeader())
        return false;
    // Read before DetachBlock, since the block leaves the serializer there.
    uint32_t length = message.GetLength();
    BufferBlock block = message.DetachBlock();
    const uint32_t waitMs = OS::serviceWaitMs();
    const OS::Deadline deadline(waitMs);
    message.SetReadDeadline(deadline);  // a spill file named by the reply is read within it too
    bool sent = PipeSendAndRecvW(block.get(), length, replyPipe.c_str(), kCommandHandlerPipe, server, deadline);
    block.reset();
    if (!sent)
        return false;
    std::string reply;
    uint8_t piece[1024];
    uint32_t size = sizeof piece;
    for (;;) {
        const int leftMs = deadline.leftMs();
        if (leftMs == 0) {
            DebugLog::TraceA(kTraceFailure, kSource, __LINE__, "%s - No whole reply within %u ms", "SendSignRequest",
                             waitMs);
            return false;
        }
        // The wait shrinks from piece to piece, so many small pieces cannot stretch the exchange
        // beyond the deadline.
        server.SetReceiveWait(static_cast<uint32_t>(leftMs));
        server.SetMessageBound(kMaxReplyBytes - reply.size() + 1);  // one byte more tells a reply too long
        if (!server.Recv(piece, &size))
            break;
        if (reply.size() + size > kMaxReplyBytes) {
            DebugLog::TraceA(kTraceFailure, kSource, __LINE__, "%s - Reply longer than %zu bytes", "SendSignRequest",
                             kMaxReplyBytes);
            return false;
        }
        reply.append(reinterpret_cast<const char*>(piece), size);
        // Recv has put the piece's length into size; it must state the full capacity again before
        // the next call.
        size = sizeof piece;
    }
    // Recv also returns false on a timeout, so this tells a reply cut off by time from one that
    // ended.
    if (server.TimedOut())
        return false;
    message.Reset();
    message.LoadReply(reply.data(), static_cast<uint32_t>(reply.size()));
    return true;
}

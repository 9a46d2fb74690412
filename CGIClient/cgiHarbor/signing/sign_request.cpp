#include "signing/sign_request.h"

#include <string>

#include "ipc/msg_serializer.h"
#include "pipes/pipe_exchange.h"
#include "pipes/pipe_server.h"

bool SendSignRequest(CMsgSerializer& message) {
    std::u16string replyPipe = message.GetUniqueId();
    CPipeServer server;
    if (!message.PatchHeader())
        return false;
    uint32_t length = message.GetLength();
    BufferBlock block = message.DetachBlock();
    bool sent = PipeSendAndRecvW(block.get(), length, replyPipe.c_str(), kCommandHandlerPipe, server);
    block.reset();
    if (!sent)
        return false;
    std::string reply;
    uint8_t piece[1024];
    uint32_t size = sizeof piece;
    while (server.Recv(piece, &size)) {
        reply.append(reinterpret_cast<const char*>(piece), size);
        size = sizeof piece;
    }
    if (server.TimedOut())
        return false;
    message.Reset();
    message.LoadFromBytes(reply.data(), static_cast<uint32_t>(reply.size()));
    return true;
}

// One signing exchange with the command-handler service.
#pragma once

#include <cstddef>

#include "ipc/acc_buffer.h"

class CMsgSerializer;

constexpr const char16_t* kCommandHandlerPipe = u"Vantor Kesto Command Handler2 Manager";
// The largest reply taken from the pipe: a message that grows to this size travels as a spill
// file, so a longer one is no reply.
constexpr size_t kMaxReplyBytes = CAccBuffer::kSpillThreshold;

// Sends the request that the serializer holds and loads the reply into it; false when the
// request could not be sent, or the whole reply did not come within the service wait (one
// deadline from the request, OS::serviceWaitMs()) or within kMaxReplyBytes. The serializer
// keeps the deadline as its read deadline, for a spill file that the reply names. A reply too
// short to load, or one that shows that it answers another request (CMsgSerializer::LoadReply),
// throws CIPCMsgBufferException.
bool SendSignRequest(CMsgSerializer& message);

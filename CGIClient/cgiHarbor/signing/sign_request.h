// One signing exchange with the command-handler service.
#pragma once

class CMsgSerializer;

constexpr const char16_t* kCommandHandlerPipe = u"Vantor Kesto Command Handler2 Manager";

// Sends the request that the serializer holds and loads the reply into it; false when the
// request could not be sent or no reply came within the receive wait. A reply too short to
// load throws CIPCMsgBufferException.
bool SendSignRequest(CMsgSerializer& message);

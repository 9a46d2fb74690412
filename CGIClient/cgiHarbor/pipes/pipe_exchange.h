// One request and its reply: the reply pipe is served before the request goes out.
#pragma once

#include <cstdint>

#include "os/deadline.h"
#include "os/named_pipe.h"
#include "pipes/pipe_server.h"

// Serves replyName with server, then connects to targetName and writes the request, all within the
// deadline. True when the reply pipe is ready and the whole request was written; the reply is then
// read with server.Recv.
bool PipeSendAndRecvW(const void* bytes, uint32_t count, const char16_t* replyName,
                      const char16_t* targetName, CPipeServer& server, const OS::Deadline& deadline,
                      OS::PipeEvent* extra = nullptr);

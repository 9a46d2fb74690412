/*
 * Prepares the reply pipe, connects to the target and writes the request, stopping at the first
 * step that fails. The client lives only for this call, while the server belongs to the caller,
 * who reads the reply from it afterwards.
 */
#include "pipes/pipe_exchange.h"

#include "ipc/layer_trace.h"
#include "os/named_pipe_error.h"
#include "pipes/pipe_client.h"

namespace {

constexpr char kTraceSource[] = "util_named_pipe";
constexpr int kPipeTraceLevel = 5;

}  // namespace

bool PipeSendAndRecvW(const void* bytes, uint32_t count, const char16_t* replyName,
                      const char16_t* targetName, CPipeServer& server, const OS::Deadline& deadline,
                      OS::PipeEvent* extra) {
    // This has to come first: a service that answers at once would otherwise find no reply pipe to
    // connect to.
    if (!server.InitialLocalEvent(replyName, deadline, extra)) {
        IpcTrace::write(kPipeTraceLevel, kTraceSource, __LINE__,
                        "[PipeSendAndRecvW] Initial pipe server failed!");
        return false;
    }
    CPipeClient client;
    if (!client.Connect(targetName, deadline)) {
        IpcTrace::write(kPipeTraceLevel, kTraceSource, __LINE__,
                        "[PipeSendAndRecvW] Initial pipe client failed! err=%d",
                        static_cast<int>(OS::lastError()));
        return false;
    }
    // Write overwrites its count, so it gets a copy. True already means that every byte went out,
    // so the copy is not compared with count.
    uint32_t written = count;
    if (!client.Write(bytes, &written, deadline)) {
        IpcTrace::write(kPipeTraceLevel, kTraceSource, __LINE__,
                        "[PipeSendAndRecvW] pipe send failed!. err=%d",
                        static_cast<int>(OS::lastError()));
        return false;
    }
    return true;
}

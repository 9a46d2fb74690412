/*
 * Serves a named pipe through one or more instances and reads from one that is signalled. Initial
 * creates the instances and starts a connect on each; Recv then waits on all of them and on one
 * extra event, completes a connect that was under way, and reads a piece. After a failed read that
 * is not a timeout the client is dropped and the instance listens again. The pending and state
 * fields of an instance carry its phase between these calls, so Initial or InitialLocalEvent has
 * to come before Recv.
 */
#include "pipes/pipe_server.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "ipc/layer_trace.h"
#include "os/deadline.h"
#include "os/named_pipe_error.h"

namespace {

constexpr char kTraceSource[] = "util_named_pipe";
constexpr int kPipeTraceLevel = 5;
constexpr int kProgressTraceLevel = 68;
constexpr size_t kMaxPathUnits = 255;
constexpr int kCreateRetries = 5;
constexpr int kCreateRetryPauseMs = 100;

// Keeps the last error across the trace call, so the caller of the failing method still finds it.
// The format must take exactly one %d.
void TraceError(int line, const char* format) {
    const uint32_t error = OS::lastError();
    IpcTrace::write(kPipeTraceLevel, kTraceSource, line, format, static_cast<int>(error));
    OS::setLastError(error);
}

}  // namespace

CPipeServer::CPipeServer() {
    IpcTrace::write(kProgressTraceLevel, kTraceSource, __LINE__,
                    "%s - Windows API GetNamedPipeClientProcessId is supported on this platform",
                    "CPipeServer::CPipeServer");
}

CPipeServer::~CPipeServer() { Close(); }

bool CPipeServer::InitialLocalEvent(const char16_t* name, const OS::Deadline& deadline, OS::PipeEvent* extra) {
    if (!extra) {
        auto event = std::make_unique<OS::PipeEvent>();
        if (event->create()) {
            // The server keeps its own event alive here, because extraEvent is a plain pointer. An
            // event passed in stays the caller's and has to outlive its use by Recv.
            ownEvent = std::move(event);
            extra = ownEvent.get();
        } else {
            TraceError(__LINE__, "[CPipeServer::Initial] CreateEvent PIPE_OBJ_LOCAL_EVENT Failed! err=%d");
        }
    }
    return Initial(1, name, extra, deadline);
}

bool CPipeServer::CreateInstance(Instance& instance, const OS::Deadline& deadline) {
    for (int retry = 0;; ++retry) {
        if (instance.pipe.create(pipePath, static_cast<uint32_t>(instances.size())))
            return true;
        if (OS::lastError() != OS::kErrorPipeBusy) {
            TraceError(__LINE__, "[CPipeServer::Initial] CreateNamedPipe failed! err=%d");
            return false;
        }
        const int leftMs = deadline.leftMs();
        // Retry counts from 0, so there are at most six attempts with five pauses of 100 ms
        // between them, about half a second in all. A nearer deadline shortens the last pause and
        // ends the loop earlier.
        if (retry == kCreateRetries || leftMs == 0) {
            IpcTrace::write(kPipeTraceLevel, kTraceSource, __LINE__,
                            "[CPipeServer::Initial] Retry %d times. Still Failed!", retry);
            OS::setLastError(OS::kErrorPipeBusy);
            return false;
        }
        std::this_thread::sleep_for(
            std::chrono::milliseconds(leftMs < 0 ? kCreateRetryPauseMs : std::min(leftMs, kCreateRetryPauseMs)));
    }
}

bool CPipeServer::Initial(uint32_t count, const char16_t* name, OS::PipeEvent* extra, const OS::Deadline& deadline) {
    // A repeated call starts from nothing: old instances go away before the new ones are created.
    Close();
    count = count < kMaxInstances ? count : kMaxInstances;
    // The 9 units of the prefix count towards the limit, which leaves 246 for the name.
    pipePath = (u"\\\\.\\pipe\\" + std::u16string(name ? name : u"")).substr(0, kMaxPathUnits);
    // The list is filled before the first pipe is created, because CreateInstance passes the
    // list's size on and each instance has to give the same number.
    for (uint32_t i = 0; i < count; ++i)
        instances.push_back(std::make_unique<Instance>());
    for (auto& instance : instances) {
        if (!CreateInstance(*instance, deadline))
            return false;
        if (!ConnectToNewClient(*instance)) {
            TraceError(__LINE__, "[CPipeServer::Initial] ConnectToNewClient failed! err=%d");
            return false;
        }
        instance->state = instance->pending ? 0 : 1;
    }
    // Set only once all instances are listening. After a failure it stays null from Close, and
    // Recv refuses to wait.
    extraEvent = extra;
    return true;
}

bool CPipeServer::ConnectToNewClient(Instance& instance) {
    instance.pending = 0;
    // The outcome is read from the last error, not from a return value: a connect still under way
    // and a client that is already there both show up as error codes, and both are good here.
    instance.pipe.connect();
    switch (OS::lastError()) {
    case OS::kErrorIoPending:
    case OS::kErrorAccessDenied:  // a client of another user was turned away: keep waiting
        instance.pending = 1;
        return true;
    case OS::kErrorPipeConnected:
        return true;
    default:
        return false;
    }
}

bool CPipeServer::Disconnect(uint32_t index) {
    if (index >= instances.size())
        return false;
    Instance& instance = *instances[index];
    // The old client has to be disconnected before a new connect can start on the same instance.
    if (!instance.pipe.disconnect() || !ConnectToNewClient(instance))
        return false;
    instance.state = instance.pending ? 0 : 1;
    return true;
}

bool CPipeServer::Recv(void* buffer, uint32_t* size, uint32_t* pid) {
    // Cleared on entry, so TimedOut() speaks of the latest call only.
    timedOut = false;
    if (!buffer || !size)
        return false;
    // A caller that treats the buffer as text finds an empty string when nothing is read. A
    // capacity of 0 leaves no byte to set.
    if (*size)
        static_cast<uint8_t*>(buffer)[0] = 0;
    if (!extraEvent)
        return false;  // the wait would have no valid last handle
    // The connection and the read share one wait.
    const OS::Deadline deadline(receiveWaitMs);
    // Another pass follows only a refused or incomplete connect. The deadline was set before the
    // loop, so such clients cannot prolong the wait.
    for (;;) {
        std::vector<OS::PipeWaitItem> items;
        for (const auto& instance : instances)
            items.push_back({instance->pipe.waitFd(), instance->pipe.signalled()});
        // The extra event goes last, so its index equals the number of instances. With one
        // instance, 0 is the pipe and 1 is the event, which the range check below turns into
        // false.
        items.push_back({extraEvent->fd(), false});
        const int index = OS::waitForAnyPipe(items, static_cast<uint32_t>(deadline.leftMs()));
        if (index == OS::kWaitTimedOut)
            return NoteTimeOut();
        if (index < 0 || static_cast<size_t>(index) >= instances.size())
            return false;  // the wait failed, or the extra event is set
        Instance& instance = *instances[index];
        // Cleared before the connect is completed, so that a further pass does not wake up on the
        // same signal again.
        instance.pipe.clearSignal();
        if (instance.pending) {
            if (!instance.pipe.completeConnect()) {
                const uint32_t error = OS::lastError();
                if (error == OS::kErrorAccessDenied)
                    IpcTrace::write(kPipeTraceLevel, kTraceSource, __LINE__,
                                    "[CPipeServer::Recv] refused a pipe client of another user");
                if (error == OS::kErrorAccessDenied || error == OS::kErrorIoIncomplete)
                    continue;
                return false;
            }
            instance.pending = 0;
            instance.state = 1;
        }
        if (instance.state != 1)
            return false;
        // The read gets only the time that is left: if the client took 12000 of 30000 ms to
        // connect, 18000 remain.
        return ReadFrom(static_cast<uint32_t>(index), buffer, size, pid, static_cast<uint32_t>(deadline.leftMs()));
    }
}

bool CPipeServer::ReadFrom(uint32_t index, void* buffer, uint32_t* size, uint32_t* pid,
                           uint32_t waitMs) {
    OS::PipeServerInstance& pipe = instances[index]->pipe;
    uint32_t bytesRead = 0;
    pipe.setMessageBound(messageBound);
    const bool read = pipe.read(buffer, *size, &bytesRead, waitMs);
    const uint32_t error = OS::lastError();
    // A message longer than the buffer counts as success too; the next Recv call fetches more of
    // it.
    if (read || error == OS::kErrorMoreData) {
        *size = bytesRead;
        return true;
    }
    // A timeout leaves the client connected and *size as the caller set it.
    if (error == OS::kErrorWaitTimeout)
        return NoteTimeOut();
    // The client has closed its end.
    *size = 0;
    // The process id has to be asked for before Disconnect drops the client it belongs to.
    if (pid) {
        *pid = pipe.clientProcessId();
        IpcTrace::write(kProgressTraceLevel, kTraceSource, __LINE__,
                        "%s - The connected pipe client PID [%d]", "CPipeServer::Recv",
                        static_cast<int>(*pid));
    }
    Disconnect(index);
    // Disconnect makes pipe calls of its own that change the last error, so the error of the read
    // is put back.
    OS::setLastError(error);
    return false;
}

// Shared end for a wait and for a read that ran out of time. The error is set after the trace, so
// the trace cannot replace it.
bool CPipeServer::NoteTimeOut() {
    timedOut = true;
    IpcTrace::write(kPipeTraceLevel, kTraceSource, __LINE__,
                    "[CPipeServer::Recv] nothing received within %u ms", receiveWaitMs);
    OS::setLastError(OS::kErrorWaitTimeout);
    return false;
}

// Leaves ownEvent alone: InitialLocalEvent stores it just before Initial calls this, and releasing
// it here would leave Initial with a dangling pointer.
void CPipeServer::Close() {
    instances.clear();
    extraEvent = nullptr;
}

/*
 * Connects to a service's named pipe and sends a buffer through it, retrying the two conditions
 * that can pass by themselves: a busy pipe and a shortage of system resources. Connect has to
 * succeed before Write, as both work on the same handle. The caller's deadline limits both loops,
 * and a failure is reported as false plus the last error.
 */
#include "pipes/pipe_client.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "ipc/layer_trace.h"
#include "os/named_pipe_error.h"

namespace {

constexpr char kTraceSource[] = "util_named_pipe";
constexpr int kPipeTraceLevel = 5;
constexpr size_t kMaxPathUnits = 259;

}  // namespace

bool CPipeClient::Connect(const char16_t* name, const OS::Deadline& deadline) {
    // A null name counts as an empty one. The prefix takes 9 units, so a name is cut after 250
    // units.
    pipePath = (u"\\\\.\\pipe\\" + std::u16string(name ? name : u"")).substr(0, kMaxPathUnits);
    for (int busyWaits = 0;; ++busyWaits) {
        if (handle.open(pipePath))
            return true;  // a socket connection is in message mode already
        if (OS::lastError() != OS::kErrorPipeBusy)
            return false;
        const int leftMs = deadline.leftMs();
        if (leftMs == 0) {
            IpcTrace::write(kPipeTraceLevel, kTraceSource, __LINE__,
                            "[CPipeClient::Connect] pipe still busy after %d waits", busyWaits);
            OS::setLastError(OS::kErrorPipeBusy);
            return false;
        }
        // A negative leftMs means no limit, so the full slice is used. With 25000 ms left the
        // first wait lasts up to 20000 ms and the next up to 5000. The open is tried again after
        // each wait, because another client may take the free instance first.
        if (!OS::waitNamedPipe(pipePath, leftMs < 0 ? kBusyWaitMs : std::min<uint32_t>(leftMs, kBusyWaitMs)))
            return false;
    }
}

bool CPipeClient::Write(const void* bytes, uint32_t* count, const OS::Deadline& deadline) {
    if (!count)
        return false;
    const auto* next = static_cast<const uint8_t*>(bytes);
    uint32_t left = *count;
    uint32_t total = 0;
    int resourceRetries = 0;
    while (left > 0) {
        // 2500 bytes go out as pieces of 1024, 1024 and 452.
        const uint32_t piece = left < kPieceSize ? left : kPieceSize;
        uint32_t written = 0;
        if (handle.write(next, piece, &written, deadline.leftMs())) {
            // Moves on by what was written, not by the piece size, so a short write resumes at the
            // first unsent byte.
            next += written;
            left -= written;
            total += written;
            continue;
        }
        if (OS::lastError() != OS::kErrorNoSystemResources)
            return false;
        // The counter covers the whole call and is not reset by a successful piece. The 1001st
        // shortage gives up, and the trace then reports 1000 retries.
        if (++resourceRetries > kMaxResourceRetries || deadline.leftMs() == 0) {
            IpcTrace::write(kPipeTraceLevel, kTraceSource, __LINE__,
                            "[CPipeClient::Write] gave up after %d retries. err=%u",
                            resourceRetries - 1, OS::kErrorNoSystemResources);
            OS::setLastError(OS::kErrorNoSystemResources);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    *count = total;
    return true;
}

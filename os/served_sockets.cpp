#include "os/served_sockets.h"

#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace OS {

namespace {

constexpr size_t kSlots = 16;
constexpr int kTerminatingSignals[] = {SIGTERM, SIGINT, SIGHUP};

enum SlotState : int { kFree, kWriting, kNoted };

// Read by the signal handler: a path is complete before its slot says kNoted.
struct Slot {
    std::atomic<int> state{kFree};
    char path[sizeof(sockaddr_un{}.sun_path)] = {};
};

Slot slots[kSlots];
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots");

// Only async-signal-safe calls.
void removeAndEnd(int signalNumber) {
    for (Slot& slot : slots)
        if (slot.state.load() == kNoted)
            ::unlink(slot.path);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    ::sigaction(signalNumber, &standard, nullptr);
    ::raise(signalNumber);  // delivered with the default action once the handler returns
}

bool noteServedSocket(const std::string& path) {
    if (path.size() >= sizeof(Slot::path))
        return false;
    for (Slot& slot : slots) {
        int expected = kFree;
        if (!slot.state.compare_exchange_strong(expected, kWriting))
            continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.state.store(kNoted);
        return true;
    }
    return false;
}

void forgetServedSocket(const std::string& path) {
    for (Slot& slot : slots)
        if (slot.state.load() == kNoted && path == slot.path)
            slot.state.store(kFree);
}

// Holds the terminating signals back for its lifetime: a file is made and noted, or removed and
// forgotten, as one step for the handler.
class TerminationHeld {
public:
    TerminationHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int signalNumber : kTerminatingSignals)
            sigaddset(&held, signalNumber);
        ::pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~TerminationHeld() {
        const int error = errno;  // the held call's
        ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
        errno = error;
    }
    TerminationHeld(const TerminationHeld&) = delete;
    TerminationHeld& operator=(const TerminationHeld&) = delete;

private:
    sigset_t before_;
};

}  // namespace

bool bindServedSocket(int fd, const sockaddr_un& address, const std::string& path) {
    const TerminationHeld held;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;
    noteServedSocket(path);
    return true;
}

void removeServedSocket(const std::string& path) {
    const TerminationHeld held;
    ::unlink(path.c_str());
    forgetServedSocket(path);
}

void removeServedSocketsOnTermination() {
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kTerminatingSignals)
        sigaddset(&action.sa_mask, signalNumber);
    for (int signalNumber : kTerminatingSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

}  // namespace OS

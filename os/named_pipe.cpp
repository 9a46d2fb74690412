/*
 * Carries named pipes over Unix sequenced-packet sockets, which keep message boundaries. A client
 * opens a connection and writes whole messages; server instances of one pipe share a listening
 * socket, and each accepts one client at a time and reads from it. Failing calls mostly return
 * false and leave a Windows-style code in lastError(). Descriptors can be waited for together
 * through waitForAnyPipe(), after which the caller completes the connection or reads.
 */
#include "os/named_pipe.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "os/deadline.h"
#include "os/event.h"
#include "os/named_pipe_error.h"
#include "os/named_pipe_path.h"
#include "os/served_sockets.h"

namespace OS {

namespace {

constexpr uint32_t kBusyPauseMs = 100;
constexpr int kListenBacklog = 16;

bool socketAddress(const std::u16string& pipePath, sockaddr_un& address, std::string& socketPath) {
    if (!pipeSocketPath(pipePath, socketPath))
        return false;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The copy includes the terminator, so the path must be shorter than sun_path.
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    return true;
}

// A wait that started now, kInfinite without a limit.
Deadline waitFromNow(uint32_t timeoutMs) { return Deadline(timeoutMs == kInfinite ? -1 : int64_t{timeoutMs}); }

// A peek of no bytes is an empty message or the end of the connection. Its end: the client closed
// its end and no byte is queued any more (empty messages that may be left before it carry nothing).
bool clientGone(int fd) {
    pollfd entry{fd, POLLRDHUP, 0};
    int queued = 0;
    // A hang-up alone is not the end: a client may write and close at once, and its message must
    // still be read.
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & (POLLRDHUP | POLLHUP)) &&
           (::ioctl(fd, FIONREAD, &queued) != 0 || queued == 0);
}

// Setting -1 makes a second close harmless, even if the number has been reused since.
void closeFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

}  // namespace

// --- PipeEvent -----------------------------------------------------------------------------

PipeEvent::~PipeEvent() { closeFd(fd_); }

bool PipeEvent::create() {
    closeFd(fd_);
    fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return fd_ >= 0 || failWithErrno();
}

// Each set adds one to the eventfd counter, and any value above 0 counts as set.
void PipeEvent::set() {
    const uint64_t one = 1;
    if (fd_ >= 0 && ::write(fd_, &one, sizeof one) < 0)
        setLastError(pipeErrorFromErrno(errno));
}

// One read takes the whole counter back to 0, so a single reset undoes two sets. EAGAIN means the
// event was not set, which is no failure.
void PipeEvent::reset() {
    uint64_t count;
    if (fd_ >= 0 && ::read(fd_, &count, sizeof count) < 0 && errno != EAGAIN)
        setLastError(pipeErrorFromErrno(errno));
}

// Polling leaves the counter alone, so the event stays set until reset().
bool PipeEvent::isSet() const {
    pollfd entry{fd_, POLLIN, 0};
    return fd_ >= 0 && ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN);
}

// --- PipeConnection ------------------------------------------------------------------------

bool PipeConnection::open(const std::u16string& pipePath) {
    close();
    sockaddr_un address;
    std::string socketPath;
    if (!socketAddress(pipePath, address, socketPath) || !checkPipeDirectory(false))
        return false;
    // Being non-blocking, connect() returns EAGAIN at once when the server's queue is full, which
    // is reported below as a busy pipe.
    fd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0)
        return failWithErrno();
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // Saved first, because closing the socket may change errno.
        const int error = errno;
        close();
        return failWith(error == EAGAIN ? kErrorPipeBusy : pipeErrorFromErrno(error));
    }
    return true;
}

bool PipeConnection::write(const void* bytes, uint32_t count, uint32_t* written, int timeoutMs) {
    *written = 0;
    if (fd_ < 0)
        return failWith(kErrorBrokenPipe);
    const Deadline deadline(timeoutMs);
    for (;;) {
        // A packet socket queues the whole message or nothing, so no partial write needs resuming.
        // MSG_NOSIGNAL turns a vanished reader into an error instead of a SIGPIPE that could end
        // the process.
        const ssize_t sent = ::send(fd_, bytes, count, MSG_NOSIGNAL);
        if (sent >= 0) {
            *written = static_cast<uint32_t>(sent);
            return true;
        }
        if (errno != EAGAIN && errno != EINTR)
            return failWithErrno();
        if (errno == EAGAIN) {
            // No room for the message yet: wait for the reader within what is left.
            pollfd entry{fd_, POLLOUT, 0};
            // The deadline spans all rounds, so repeated wake-ups do not extend the time-out.
            const int ready = ::poll(&entry, 1, deadline.leftMs());
            if (ready == 0)
                return failWith(kErrorWaitTimeout);
            if (ready < 0 && errno != EINTR)
                return failWithErrno();
        }
    }
}

void PipeConnection::close() { closeFd(fd_); }

bool waitNamedPipe(const std::u16string& pipePath, uint32_t timeoutMs) {
    std::string socketPath;
    if (!pipeSocketPath(pipePath, socketPath))
        return false;
    // A time-out of 30 pauses 30 ms; 5000 or kInfinite pauses only 100 ms. Success then means just
    // that the socket file exists, so a following open() can still find the pipe busy.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, kBusyPauseMs)));
    struct stat info;
    if (::stat(socketPath.c_str(), &info) != 0)
        return failWithErrno();
    return S_ISSOCK(info.st_mode) || failWith(kErrorFileNotFound);
}

// --- PipeServerInstance --------------------------------------------------------------------

struct PipeServerInstance::Listener {
    int fd = -1;
    std::string socketPath;
    uint32_t maxInstances = 1;
    // Instances sharing this listener; read and changed under listenersMutex.
    uint32_t instances = 0;

    // Runs when the last instance lets go. fd is set only after a successful bind, so a failed
    // create() never removes a socket file it did not make.
    ~Listener() {
        if (fd >= 0) {
            removeServedSocket(socketPath);
            ::close(fd);
        }
    }
};

namespace {

// Listeners by socket path, so that instances of one pipe share its socket.
std::mutex listenersMutex;
// Weak pointers leave ownership with the instances. An expired entry stays in the map until the
// next create() for that path replaces it.
std::map<std::string, std::weak_ptr<PipeServerInstance::Listener>> listeners;

}  // namespace

// The first instance fixes the limit, and the values passed by later ones are ignored. With a
// limit of 2, a third create() fails with kErrorPipeBusy until one of the two closes.
bool PipeServerInstance::create(const std::u16string& pipePath, uint32_t maxInstances) {
    // Must come before the lock below, since close() takes the same non-recursive mutex.
    close();
    sockaddr_un address;
    std::string socketPath;
    if (!socketAddress(pipePath, address, socketPath) || !checkPipeDirectory(true))
        return false;
    // Held from lookup to registration, so two threads creating the same pipe cannot both try to
    // bind it.
    std::lock_guard<std::mutex> lock(listenersMutex);
    if (auto shared = listeners[socketPath].lock()) {
        if (shared->instances >= shared->maxInstances)
            return failWith(kErrorPipeBusy);
        ++shared->instances;
        listener_ = std::move(shared);
        return true;
    }
    auto fresh = std::make_shared<Listener>();
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return failWithErrno();
    // bind() fails when the file exists: a pipe is never taken over from whoever made it.
    if (!bindServedSocket(fd, address, socketPath)) {
        const int error = errno;
        ::close(fd);
        return failWith(pipeErrorFromErrno(error));
    }
    // From here the listener owns the descriptor, so its destructor cleans up if listen() fails.
    fresh->fd = fd;
    fresh->socketPath = socketPath;
    if (::listen(fd, kListenBacklog) != 0)
        return failWithErrno();
    // A limit of 0 is treated as 1.
    fresh->maxInstances = std::max<uint32_t>(maxInstances, 1);
    fresh->instances = 1;
    listeners[socketPath] = fresh;
    listener_ = std::move(fresh);
    return true;
}

// Takes one waiting client without blocking; kErrorIoIncomplete means that none is there yet.
bool PipeServerInstance::accept() {
    if (!listener_)
        return failWith(kErrorBrokenPipe);
    for (;;) {
        const int fd = ::accept4(listener_->fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            // The client gave up before it was accepted, so the next one in the queue is tried.
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return failWith(errno == EAGAIN ? kErrorIoIncomplete : pipeErrorFromErrno(errno));
        }
        ucred peer{};
        socklen_t length = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) {
            const int error = errno;
            ::close(fd);
            return failWith(pipeErrorFromErrno(error));
        }
        // Only clients running as the same user or as root are admitted. A refused one is closed
        // and the instance stays free for another.
        if (peer.uid != ::geteuid() && peer.uid != 0) {
            ::close(fd);
            return failWith(kErrorAccessDenied);
        }
        client_ = fd;
        clientPid_ = static_cast<uint32_t>(peer.pid);
        return true;
    }
}

// Returns false in every case, like an overlapped ConnectNamedPipe; the caller must look at
// lastError(). kErrorPipeConnected means a client is there, kErrorIoPending that completeConnect()
// is to follow once waitFd() is ready.
bool PipeServerInstance::connect() {
    if (client_ >= 0)
        return failWith(kErrorPipeConnected);
    if (accept()) {
        signalled_ = true;
        return failWith(kErrorPipeConnected);
    }
    return lastError() == kErrorIoIncomplete ? failWith(kErrorIoPending) : false;
}

// Can still fail with kErrorIoIncomplete, for instance when another instance on the shared socket
// took the client first.
bool PipeServerInstance::completeConnect() { return client_ >= 0 || accept(); }

bool PipeServerInstance::read(void* buffer, uint32_t capacity, uint32_t* bytesRead,
                              uint32_t timeoutMs) {
    *bytesRead = 0;
    if (client_ < 0)
        return failWith(kErrorBrokenPipe);
    auto* out = static_cast<uint8_t*>(buffer);
    // The rest of a long message goes out before anything new is received. Provided messageBound_
    // allows 10 bytes, a 10-byte message read with capacity 4 arrives as 4, 4 and 2; the first two
    // calls return false with kErrorMoreData, the last returns true.
    if (restOffset_ < rest_.size()) {
        const size_t piece = std::min<size_t>(capacity, rest_.size() - restOffset_);
        std::memcpy(out, rest_.data() + restOffset_, piece);
        restOffset_ += piece;
        *bytesRead = static_cast<uint32_t>(piece);
        return restOffset_ == rest_.size() || failWith(kErrorMoreData);
    }
    const Deadline deadline = waitFromNow(timeoutMs);
    for (;;) {
        pollfd entry{client_, POLLIN, 0};
        const int ready = ::poll(&entry, 1, deadline.leftMs());
        if (ready == 0)
            return failWith(kErrorWaitTimeout);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return failWithErrno();
        }
        // MSG_PEEK with MSG_TRUNC gives the full length of the next message and leaves it queued,
        // so the right buffer can be chosen first.
        const ssize_t length = ::recv(client_, nullptr, 0, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
        if (length < 0) {
            // Nothing to read after all; poll again with the time that is left.
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return failWithErrno();
        }
        if (length == 0) {
            if (clientGone(client_))
                return failWith(kErrorBrokenPipe);
            char ignored;
            ::recv(client_, &ignored, 0, MSG_DONTWAIT);  // an empty message: a read of no bytes
            return true;
        }
        if (static_cast<size_t>(length) <= capacity) {
            const ssize_t got = ::recv(client_, out, capacity, MSG_DONTWAIT);
            if (got < 0)
                return failWithErrno();
            *bytesRead = static_cast<uint32_t>(got);
            return true;
        }
        // A buffer shorter than the message takes its start; the kernel drops the rest.
        rest_.resize(std::min(static_cast<size_t>(length), messageBound_));
        // Received in one call, since whatever does not fit is lost. messageBound_ limits how much
        // memory one message can claim.
        const ssize_t got = ::recv(client_, rest_.data(), rest_.size(), MSG_DONTWAIT);
        if (got < 0) {
            rest_.clear();
            return failWithErrno();
        }
        rest_.resize(static_cast<size_t>(got));
        // rest_ keeps the whole message and restOffset_ marks how much has been handed out. The
        // minimum matters when messageBound_ is below capacity, as rest_ may then be shorter than
        // the caller's buffer.
        restOffset_ = std::min<size_t>(capacity, rest_.size());
        std::memcpy(out, rest_.data(), restOffset_);
        *bytesRead = static_cast<uint32_t>(restOffset_);
        return restOffset_ == rest_.size() || failWith(kErrorMoreData);
    }
}

// Drops unread bytes so that the next client's data does not start with them. The listener is
// kept, so the instance can accept again.
bool PipeServerInstance::disconnect() {
    closeFd(client_);
    rest_.clear();
    restOffset_ = 0;
    signalled_ = false;
    return true;
}

void PipeServerInstance::close() {
    disconnect();
    if (listener_) {
        // The reset stays under the lock, so the last instance removes the socket file before
        // another thread's create() can look up the path.
        std::lock_guard<std::mutex> lock(listenersMutex);
        --listener_->instances;
        listener_.reset();
    }
}

// Without a client the listening socket is given, which becomes readable when someone connects;
// with one, readable means a message or a hang-up.
int PipeServerInstance::waitFd() const {
    if (client_ >= 0)
        return client_;
    return listener_ ? listener_->fd : -1;
}

// Returns the lowest ready index. An item already signalled wins before any polling, and poll()
// ignores items whose descriptor is negative, so a list of only those runs into the time-out.
int waitForAnyPipe(const std::vector<PipeWaitItem>& items, uint32_t timeoutMs) {
    std::vector<pollfd> entries;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].signalled)
            return static_cast<int>(i);
        entries.push_back(pollfd{items[i].fd, POLLIN, 0});
    }
    const Deadline deadline = waitFromNow(timeoutMs);
    for (;;) {
        const int ready = ::poll(entries.data(), entries.size(), deadline.leftMs());
        if (ready == 0) {
            setLastError(kErrorWaitTimeout);
            return kWaitTimedOut;
        }
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            failWithErrno();
            return kWaitFailed;
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            // The descriptor is not open. An earlier item that is ready is still returned first.
            if (entries[i].revents & POLLNVAL) {
                failWith(kErrorGenFailure);
                return kWaitFailed;
            }
            // Hang-ups and errors count as ready, so that the caller's next read reports them
            // instead of the wait going on.
            if (entries[i].revents & (POLLIN | POLLHUP | POLLERR))
                return static_cast<int>(i);
        }
    }
}

}  // namespace OS

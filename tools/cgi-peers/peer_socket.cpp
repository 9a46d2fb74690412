/*
 * Runs both ends of a named pipe over Unix sequenced-packet sockets, whose files are found from
 * the pipe name. A server goes from ListenOn to AcceptClient to ReadAll, while a client hands its
 * bytes to SendMessages, which connects, cuts them into messages and closes. Timed waits go
 * through poll, so that a pause or a held connection notices the stop flag within about
 * kHoldPollMs. Descriptors returned by ListenOn, AcceptClient and ConnectTo belong to the caller.
 */
#include "peer_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "os/named_pipe_path.h"

namespace peers {

namespace {

// How often a wait looks at the stop flag.
constexpr int kHoldPollMs = 100;

// Each byte of the name becomes one UTF-16 unit, with no UTF-8 decoding. A path that exactly fills
// sun_path is refused too, because the copy below also writes the terminating zero.
bool socketPathFor(const std::string& pipeName, std::string& socketPath, sockaddr_un& address) {
    std::u16string pipePath = u"\\\\.\\pipe\\";
    for (unsigned char c : pipeName)
        pipePath += static_cast<char16_t>(c);
    if (!OS::pipeSocketPath(pipePath, socketPath) || socketPath.size() >= sizeof address.sun_path)
        return false;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    return true;
}

// A hang-up also makes poll return a positive count, so true means data or a closed peer, and the
// next read tells which.
bool readable(int fd, int timeoutMs) {
    pollfd entry{fd, POLLIN, 0};
    int ready;
    do
        ready = poll(&entry, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

bool sameUser(int client) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(client, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == getuid() || credentials.uid == 0;
}

}  // namespace

int ListenOn(const std::string& pipeName, std::string& socketPath, int backlog) {
    sockaddr_un address;
    if (!OS::checkPipeDirectory(true) || !socketPathFor(pipeName, socketPath, address))
        return -1;
    int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // bind fails when the file already exists, so a socket file left by an earlier run has to go
    // first.
    unlink(socketPath.c_str());
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, backlog) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int AcceptClient(int listener, int timeoutMs) {
    if (!readable(listener, timeoutMs))
        return -1;
    int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0 && !sameUser(client)) {
        close(client);
        return -1;
    }
    return client;
}

// timeoutMs starts anew for each message, so it bounds the silence between messages and not the
// whole read. The static buffer is shared by all calls, so two threads must not read at once.
std::string ReadAll(int client, int timeoutMs) {
    std::string bytes;
    static char buffer[65536];
    while (readable(client, timeoutMs)) {
        ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

int ConnectTo(const std::string& pipeName) {
    std::string socketPath;
    sockaddr_un address;
    if (!socketPathFor(pipeName, socketPath, address))
        return -1;
    int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        fd = -1;
    }
    return fd;
}

bool SendMessages(const std::string& pipeName, const std::string& bytes, const SendPace& pace, uint64_t* sent) {
    uint64_t done = 0;
    if (sent)
        *sent = 0;
    if (!PauseUnlessStopped(pace.connectAfterMs, pace.stop))
        return false;
    int fd = ConnectTo(pipeName);
    bool going = fd >= 0;
    const uint64_t total = bytes.size() + pace.fillBytes;
    const std::string fill(pace.pieceBytes, 'A');
    bool emptyDue = pace.emptyMessageAt <= total;
    // With 1500 bytes, 100 fill bytes, pieces of 1024 and an empty message at 1100, the messages
    // hold 1024, 76, 0, 400 and 100 bytes. Testing emptyDue as well lets an empty message due
    // exactly at the end still go out.
    while (going && (done < total || emptyDue) && !(pace.stop && *pace.stop)) {
        size_t piece = static_cast<size_t>(std::min<uint64_t>(pace.pieceBytes, total - done));
        const char* data = fill.data();
        if (done < bytes.size()) {
            piece = std::min<size_t>(piece, bytes.size() - done);
            data = bytes.data() + done;
        }
        if (emptyDue)
            piece = static_cast<size_t>(std::min<uint64_t>(piece, pace.emptyMessageAt - done));
        if (piece == 0)
            emptyDue = false;
        ssize_t n = send(fd, data, piece, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        going = n == static_cast<ssize_t>(piece);
        if (going)
            done += piece;
        if (going && pace.pauseMs > 0)
            poll(nullptr, 0, pace.pauseMs);
    }
    // The reader's close makes the socket readable, which ends the hold.
    while (going && pace.holdOpen && !readable(fd, kHoldPollMs) && !(pace.stop && *pace.stop)) {
    }
    CloseSocket(fd);
    if (sent)
        *sent = done;
    return going && done == total;
}

bool PauseUnlessStopped(int ms, const volatile sig_atomic_t* stop) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (stop && *stop)
            return false;
        // Rounding up keeps a remainder under one millisecond from counting as zero and ending the
        // wait early. A wait of 250 ms polls for about 100, 100 and 50 ms.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return true;
        poll(nullptr, 0, static_cast<int>(std::min<long long>(left, kHoldPollMs)));
    }
}

void CloseSocket(int fd) {
    if (fd >= 0)
        close(fd);
}

}  // namespace peers

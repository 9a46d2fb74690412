// Named pipes over Unix-domain SOCK_SEQPACKET sockets: every write is one message, as on a
// message-type pipe. Paths are "\\.\pipe\NAME" (see named_pipe_path.h). Failures return false
// and set the Windows code in lastError() (named_pipe_error.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace OS {

// A manual-reset event that a pipe wait can include (an eventfd).
class PipeEvent {
public:
    PipeEvent() = default;
    ~PipeEvent();
    PipeEvent(const PipeEvent&) = delete;
    PipeEvent& operator=(const PipeEvent&) = delete;

    bool create();
    void set();
    void reset();
    bool isSet() const;
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// The writing end of a connection to a served pipe.
class PipeConnection {
public:
    PipeConnection() = default;
    ~PipeConnection() { close(); }
    PipeConnection(const PipeConnection&) = delete;
    PipeConnection& operator=(const PipeConnection&) = delete;

    // Fails at once with 2 when nobody serves the pipe and with 231 when its queue is full.
    bool open(const std::u16string& pipePath);
    // Sends one message, waiting up to timeoutMs (-1: no limit) for room: 258 when none came in
    // time, 232 when the server has closed its end, 1450 when memory is short.
    bool write(const void* bytes, uint32_t count, uint32_t* written, int timeoutMs);
    void close();
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Waits up to timeoutMs for a busy pipe to take a client. A listener's queue cannot be watched
// from outside, so this pauses for a short while and then reports whether the pipe still exists.
bool waitNamedPipe(const std::u16string& pipePath, uint32_t timeoutMs);

// One instance of a served pipe. Instances of one path share its socket file, which the first
// instance creates exclusively (231 when the file exists) and the last one removes. Clients of
// another user than this one or root are closed unheard.
class PipeServerInstance {
public:
    PipeServerInstance() = default;
    ~PipeServerInstance() { close(); }
    PipeServerInstance(const PipeServerInstance&) = delete;
    PipeServerInstance& operator=(const PipeServerInstance&) = delete;

    bool create(const std::u16string& pipePath, uint32_t maxInstances);
    // Starts taking a client: false with 997 while none is there, with 535 when one was taken now
    // (the instance is then signalled), with 5 when one of another user was turned away.
    bool connect();
    // Takes the client that the wait saw: false with 996 when none is left, 5 as for connect.
    bool completeConnect();
    // Reads the next message, waiting up to timeoutMs: false with 234 and the first capacity
    // bytes when it is longer (the rest comes with the next reads), 109 when the client closed
    // its end, 258 when nothing came in time. An empty message is a read of no bytes.
    bool read(void* buffer, uint32_t capacity, uint32_t* bytesRead, uint32_t timeoutMs);
    // Of a message longer than maxBytes only its first maxBytes are read, the rest is dropped; no
    // bound until it is set.
    void setMessageBound(size_t maxBytes) { messageBound_ = maxBytes; }
    bool disconnect();
    void close();
    uint32_t clientProcessId() const { return clientPid_; }

    // What a wait watches: the client connection once there is one, else the listener.
    int waitFd() const;
    bool signalled() const { return signalled_; }
    void clearSignal() { signalled_ = false; }

    struct Listener;  // the socket that instances of one path share

private:
    bool accept();

    std::shared_ptr<Listener> listener_;
    int client_ = -1;
    uint32_t clientPid_ = 0;
    bool signalled_ = false;
    std::vector<uint8_t> rest_;  // unread part of a message longer than a read
    size_t restOffset_ = 0;
    size_t messageBound_ = SIZE_MAX;
};

constexpr int kWaitTimedOut = -1;
constexpr int kWaitFailed = -2;

// One entry of a wait: a descriptor that becomes readable, or an already signalled flag.
struct PipeWaitItem {
    int fd;
    bool signalled;
};

// Index of the first ready entry, kWaitTimedOut (last error 258) or kWaitFailed.
int waitForAnyPipe(const std::vector<PipeWaitItem>& items, uint32_t timeoutMs);

}  // namespace OS

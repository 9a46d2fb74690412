// Service and client ends written with plain socket calls, for testing the pipe classes.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "os/deadline.h"
#include "os/named_pipe_path.h"
#include "os/scoped_test_env.h"
#include "pipes/pipe_server.h"
#include "CGIClient/cgiHarbor/ipc/trace_capture.h"

namespace RawPeer {

// The structure starts zeroed and at most size - 1 bytes are copied, so the path stays terminated;
// a longer one would be cut silently.
inline sockaddr_un AddressOf(const std::u16string& name) {
    std::string path;
    OS::pipeSocketPath(u"\\\\.\\pipe\\" + name, path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

// Returns a listening descriptor that the caller closes, or -1. Nothing removes an old socket
// file, so a name that is already bound gives -1. A backlog of 0 lets one queued client make the
// pipe busy.
inline int Listen(const std::u16string& name, int backlog = 4) {
    OS::checkPipeDirectory(true);
    const sockaddr_un address = AddressOf(name);
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, backlog) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Makes a single attempt with no retry, so the listener must exist already; the caller closes the
// descriptor.
inline int Connect(const std::u16string& name) {
    const sockaddr_un address = AddressOf(name);
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Every message until the other end closes.
inline std::vector<std::vector<uint8_t>> ReadMessages(int fd) {
    std::vector<std::vector<uint8_t>> messages;
    std::vector<uint8_t> buffer(65536);
    for (;;) {
        const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
        // A close, an error and an empty message all end the list here, so peers read this way
        // should send messages of at least one byte.
        if (n <= 0)
            return messages;
        messages.emplace_back(buffer.begin(), buffer.begin() + n);
    }
}

// Each piece becomes one message: 3000 bytes by 1024 go out as 1024, 1024 and 952. The piece must
// not be 0, or the loop would not advance, and empty input sends nothing.
inline void SendPieces(int fd, const std::vector<uint8_t>& bytes, size_t piece) {
    for (size_t at = 0; at < bytes.size(); at += piece)
        ::send(fd, bytes.data() + at, std::min(piece, bytes.size() - at), MSG_NOSIGNAL);
}

// Bytes run 3, 10, 17 and wrap at 256, so index 37 gives 262, stored as 6. Equal sizes give equal
// bytes.
inline std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}

// Receives 1024-byte pieces until Recv returns false.
inline std::vector<std::vector<uint8_t>> ReceiveAll(CPipeServer& server, uint32_t* pid = nullptr) {
    std::vector<std::vector<uint8_t>> pieces;
    std::vector<uint8_t> buffer(1024);
    uint32_t size = 1024;
    while (server.Recv(buffer.data(), &size, pid)) {
        pieces.emplace_back(buffer.begin(), buffer.begin() + size);
        size = 1024;
    }
    return pieces;
}

}  // namespace RawPeer

// Pipes in a private directory of their own, with the traces collected.
class PipeDirectoryTest : public ::testing::Test {
protected:
    const OS::Deadline wait{10000};  // the service wait of the calls that are not about it
    TestEnv::TempDir root;
    // Only named here, not created: the first pipe or the test itself makes it. The members depend
    // on the ones above them, so their order matters.
    std::string directory = root / "pipes";
    TestEnv::ScopedEnv pipeDir{"CGIHARBOR_PIPE_DIR", directory};
    IpcTraceCapture traces;
};

/*
 * Tests the receiving end of a reply pipe against raw socket clients: how replies are cut into
 * pieces, what ends a receive, how long it waits and which pipes and clients it refuses. A test
 * creates the pipe with InitialLocalEvent, lets a client connect and send, then drains the server
 * through ReceiveAll or calls Recv directly. Waits and bounds are set before the pipe is created.
 * Where no thread is used, the client can connect, send and close first, because the kernel queues
 * both the connection and its messages until the server reads them.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "os/named_pipe_error.h"
#include "os/process_id.h"
#include "pipes/pipe_client.h"
#include "pipes/pipe_server.h"
#include "CGIClient/cgiHarbor/pipes/raw_pipe_peer.h"

namespace {

using Bytes = std::vector<uint8_t>;

class PipeServer : public PipeDirectoryTest {};

TEST_F(PipeServer, ReplyIsReceivedIn1024BytePiecesUntilTheClientCloses) {
    // Both ways of sending must give the same pieces, 1024 + 1024 + 952 = 3000: a message longer
    // than the caller's buffer is continued by the next Recv, and its tail is not lost.
    const struct {
        const char* what;
        size_t sentPiece;
    } cases[] = {{"written as 1024-byte messages", 1024}, {"written as one message", 3000}};
    const Bytes reply = RawPeer::Pattern(3000);
    for (const auto& c : cases) {
        CPipeServer server;
        ASSERT_TRUE(server.InitialLocalEvent(u"Reply", wait));
        EXPECT_EQ(TestEnv::modeOf(directory), 0700u);
        std::thread service([&] {
            const int fd = RawPeer::Connect(u"Reply");
            RawPeer::SendPieces(fd, reply, c.sentPiece);
            ::close(fd);
        });
        // The client thread belongs to this process, so the peer's id has to equal our own; 0
        // would mean that it was never filled in.
        uint32_t pid = 0;
        const std::vector<Bytes> pieces = RawPeer::ReceiveAll(server, &pid);
        service.join();
        ASSERT_EQ(pieces.size(), 3u) << c.what;
        EXPECT_EQ(pieces[0].size(), 1024u);
        EXPECT_EQ(pieces[1].size(), 1024u);
        EXPECT_EQ(pieces[2].size(), 952u);
        Bytes joined;
        for (const auto& piece : pieces)
            joined.insert(joined.end(), piece.begin(), piece.end());
        EXPECT_EQ(joined, reply) << c.what;
        EXPECT_FALSE(server.TimedOut());
        EXPECT_EQ(pid, OS::currentProcessId());
        EXPECT_TRUE(traces.has(68, "CPipeServer::Recv - The connected pipe client PID [" +
                                       std::to_string(OS::currentProcessId()) + "]"));
    }
}

TEST_F(PipeServer, EmptyMessageIsAReadOfNoBytesAndOnlyTheCloseEndsTheReply) {
    const Bytes a = RawPeer::Pattern(5), b = RawPeer::Pattern(7), none;
    // On this type of socket a plain recv returns 0 both for an empty message and for a closed
    // peer. If the server took the first for the second, the reply {a, none, b} would end after a
    // and lose b.
    const struct {
        const char* what;
        std::vector<Bytes> messages;
    } cases[] = {
        {"empty message first", {none, a}},
        {"between two messages", {a, none, b}},
        {"several in a row", {a, none, none, none, b}},
        {"last before the close", {a, none}},
        {"alone", {none}},
    };
    for (const auto& c : cases) {
        CPipeServer server;
        ASSERT_TRUE(server.InitialLocalEvent(u"Reply", wait));
        const int fd = RawPeer::Connect(u"Reply");
        Bytes sent;
        for (const Bytes& message : c.messages) {
            ASSERT_EQ(::send(fd, message.data(), message.size(), MSG_NOSIGNAL), static_cast<ssize_t>(message.size()));
            sent.insert(sent.end(), message.begin(), message.end());
        }
        ::close(fd);  // all of it is queued before the close
        uint32_t pid = 0;
        Bytes joined;
        for (const auto& piece : RawPeer::ReceiveAll(server, &pid))
            joined.insert(joined.end(), piece.begin(), piece.end());
        EXPECT_EQ(joined, sent) << c.what;
        // With a single empty message the joined bytes are empty whatever happens, so the id is
        // what shows that a client was really served.
        EXPECT_EQ(pid, OS::currentProcessId()) << c.what << ": the reply ended with the close";
        EXPECT_FALSE(server.TimedOut()) << c.what;
    }
}

TEST_F(PipeServer, ReceiveWaitIsBounded) {
    CPipeServer server;
    server.SetReceiveWait(100);
    ASSERT_TRUE(server.InitialLocalEvent(u"Reply", wait));
    Bytes buffer(1024);
    uint32_t size = 1024;
    // No client has connected yet, so this covers the wait for a connection; the second Recv
    // covers the wait for data.
    EXPECT_FALSE(server.Recv(buffer.data(), &size));
    EXPECT_TRUE(server.TimedOut());
    EXPECT_EQ(OS::lastError(), OS::kErrorWaitTimeout);
    // A client that connects and never writes is waited for within the same bound.
    const int silent = RawPeer::Connect(u"Reply");
    // The size is the buffer's room on entry and the bytes received on return, so it is set again
    // before each call.
    size = 1024;
    EXPECT_FALSE(server.Recv(buffer.data(), &size));
    EXPECT_TRUE(server.TimedOut());
    EXPECT_TRUE(traces.has(5, "[CPipeServer::Recv] nothing received within 100 ms"));
    ::close(silent);
}

TEST_F(PipeServer, SignalledExtraEventEndsTheReceive) {
    // Declared before the server, so it is destroyed after it and the pointer given to
    // InitialLocalEvent stays valid for the server's whole life.
    OS::PipeEvent extra;
    ASSERT_TRUE(extra.create());
    extra.set();
    EXPECT_TRUE(extra.isSet());
    CPipeServer server;
    ASSERT_TRUE(server.InitialLocalEvent(u"Reply", wait, &extra));
    Bytes buffer(1024);
    uint32_t size = 1024;
    EXPECT_FALSE(server.Recv(buffer.data(), &size));
    // An extra event and a timeout both make Recv return false; TimedOut is how the caller tells
    // them apart.
    EXPECT_FALSE(server.TimedOut());
    extra.reset();
    EXPECT_FALSE(extra.isSet());
}

TEST_F(PipeServer, ExistingPipeIsNotTakenOver) {
    const int other = RawPeer::Listen(u"Reply");
    ASSERT_GE(other, 0);
    CPipeServer server;
    // The name is already bound by the other listener, so creation is retried 5 times before it
    // gives up. With a deadline of 0 the same call fails with the same error after 0 retries.
    EXPECT_FALSE(server.InitialLocalEvent(u"Reply", wait));
    EXPECT_EQ(OS::lastError(), OS::kErrorPipeBusy);
    EXPECT_TRUE(traces.has(5, "[CPipeServer::Initial] Retry 5 times. Still Failed!"));
    // The retries are the exchange's: none once its deadline has passed.
    EXPECT_FALSE(server.InitialLocalEvent(u"Reply", OS::Deadline(0)));
    EXPECT_EQ(OS::lastError(), OS::kErrorPipeBusy);
    EXPECT_TRUE(traces.has(5, "[CPipeServer::Initial] Retry 0 times. Still Failed!"));
    ::close(other);
}

TEST_F(PipeServer, MessageBeyondTheBoundIsReadOnlyToIt) {
    // The bound counts the bytes of one message, not of one piece. With 5000 the caller gets the
    // first 5000 of 200000 bytes and the rest never reaches it; a bound equal to the length cuts
    // nothing.
    const struct {
        const char* what;
        size_t bound;
        size_t taken;
    } cases[] = {{"no bound", SIZE_MAX, 200000}, {"bound", 5000, 5000}, {"bound at the length", 200000, 200000}};
    const Bytes message = RawPeer::Pattern(200000);  // one message, within the socket's send buffer
    for (const auto& c : cases) {
        CPipeServer server;
        server.SetMessageBound(c.bound);
        ASSERT_TRUE(server.InitialLocalEvent(u"Reply", wait));
        const int fd = RawPeer::Connect(u"Reply");
        ASSERT_EQ(::send(fd, message.data(), message.size(), MSG_NOSIGNAL), static_cast<ssize_t>(message.size()));
        ::close(fd);
        Bytes joined;
        for (const auto& piece : RawPeer::ReceiveAll(server))
            joined.insert(joined.end(), piece.begin(), piece.end());
        EXPECT_EQ(joined, Bytes(message.begin(), message.begin() + static_cast<long>(c.taken))) << c.what;
    }
}

TEST_F(PipeServer, UnsafePipeDirectoryFailsTheCreate) {
    ASSERT_EQ(::mkdir(directory.c_str(), 0777), 0);
    // The mode given to mkdir is reduced by the umask, so chmod is needed to make the directory
    // writable for everybody whatever the umask is.
    ASSERT_EQ(::chmod(directory.c_str(), 0777), 0);
    CPipeServer server;
    EXPECT_FALSE(server.InitialLocalEvent(u"Reply", wait));
    EXPECT_TRUE(traces.has(5, "[CPipeServer::Initial] CreateNamedPipe failed! err=5"));
}

TEST_F(PipeServer, LongReplyNameIsCutTo255PathCharacters) {
    const std::u16string name(300, u'n');
    CPipeServer server;
    ASSERT_TRUE(server.InitialLocalEvent(name.c_str(), wait));
    CPipeClient client;
    EXPECT_FALSE(client.Connect(name.substr(0, 247).c_str(), wait));
    ASSERT_TRUE(client.Connect(name.substr(0, 246).c_str(), wait));
    uint32_t count = 5;
    ASSERT_TRUE(client.Write("hello", &count, wait));
    client.Close();
    const std::vector<Bytes> pieces = RawPeer::ReceiveAll(server);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], (Bytes{'h', 'e', 'l', 'l', 'o'}));
}

TEST_F(PipeServer, ClientOfAnotherUserIsTurnedAway) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "switching to another user needs root";
    CPipeServer server;
    server.SetReceiveWait(3000);
    ASSERT_TRUE(server.InitialLocalEvent(u"Reply", wait));
    std::string socketPath;
    OS::pipeSocketPath(u"\\\\.\\pipe\\Reply", socketPath);
    // Opens the folders and the socket file to other users, so that file permissions do not stop
    // the child and the refusal has to come from the server's own check. The socket file must
    // exist by now, hence after InitialLocalEvent.
    ASSERT_EQ(::chmod(root.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(directory.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(socketPath.c_str(), 0777), 0);
    const sockaddr_un address = RawPeer::AddressOf(u"Reply");
    // The address is prepared before the fork, so the child makes nothing but system calls. It
    // leaves through _exit, which skips the parent's destructors and exit handlers; codes 2 and 3
    // tell which step failed.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user id is dropped, the process may no longer change its
        // group.
        if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            ::_exit(3);
        ::send(fd, "forged", 6, MSG_NOSIGNAL);
        ::close(fd);
        ::_exit(0);
    }
    int status = 0;
    // Waiting here puts the child's connection ahead of the second client in the queue, so the
    // server has to get past it to reach the other.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

    std::thread service([] {
        const int fd = RawPeer::Connect(u"Reply");
        ::send(fd, "genuine", 7, MSG_NOSIGNAL);
        ::close(fd);
    });
    // ReceiveAll stops at the first false, so Recv must drop the refused client and go on waiting
    // within the same call.
    const std::vector<Bytes> pieces = RawPeer::ReceiveAll(server);
    service.join();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(std::string(pieces[0].begin(), pieces[0].end()), "genuine");
    EXPECT_TRUE(traces.has(5, "[CPipeServer::Recv] refused a pipe client of another user"));
}

}  // namespace

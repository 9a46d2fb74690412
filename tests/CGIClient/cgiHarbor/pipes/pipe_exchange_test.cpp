/*
 * Runs a whole request and reply exchange over real sockets, with a thread in the role of the
 * service. The thread reads the request until the client end closes, then connects back to the
 * reply pipe and sends the answer, which the test collects from the server object that the
 * exchange call set up. One test sends raw bytes, one a serialized message whose unique id names
 * the reply pipe, and the last makes each end of the exchange fail in turn.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "ipc/msg_serializer.h"
#include "os/named_pipe_error.h"
#include "pipes/pipe_exchange.h"
#include "CGIClient/cgiHarbor/ipc/raw_message.h"
#include "CGIClient/cgiHarbor/pipes/raw_pipe_peer.h"

namespace {

using Bytes = std::vector<uint8_t>;

class PipeExchange : public PipeDirectoryTest {};

Bytes Join(const std::vector<Bytes>& pieces) {
    Bytes joined;
    for (const auto& piece : pieces)
        joined.insert(joined.end(), piece.begin(), piece.end());
    return joined;
}

// The unique identifier item of a raw message: after the version, header and name items.
std::u16string UniqueIdOf(const Bytes& message) {
    size_t at = 0;
    auto length = [&] {
        uint32_t value;
        std::memcpy(&value, message.data() + at, 4);
        return value;
    };
    // Each item is a 4-byte length followed by that many bytes, so a step is 4 + length. The
    // lengths need not be aligned, which is why they are read with memcpy.
    for (int item = 0; item < 3; ++item)
        at += 4 + length();
    // The length counts bytes of UTF-16 including the terminator: 10 bytes are 5 units, which
    // leaves 4 characters.
    std::u16string id(length() / 2 - 1, u'\0');
    std::memcpy(&id[0], message.data() + at + 4, id.size() * 2);
    return id;
}

TEST_F(PipeExchange, RequestGoesOutAndReplyComesBackOverRealSockets) {
    const int listener = RawPeer::Listen(u"Test Service");
    ASSERT_GE(listener, 0);
    const Bytes request = RawPeer::Pattern(2500);
    const Bytes reply = RawPeer::Pattern(3000);
    std::vector<size_t> requestMessages;
    Bytes received;
    std::thread service([&] {
        const int fd = ::accept(listener, nullptr, nullptr);
        // This returns only once the client end is closed, so the reply is not sent until the
        // exchange has closed its request connection.
        for (const auto& message : RawPeer::ReadMessages(fd)) {
            requestMessages.push_back(message.size());
            received.insert(received.end(), message.begin(), message.end());
        }
        ::close(fd);
        const int back = RawPeer::Connect(u"Reply Pipe");
        RawPeer::SendPieces(back, reply, 1024);
        ::close(back);
    });
    CPipeServer server;
    ASSERT_TRUE(PipeSendAndRecvW(request.data(), 2500, u"Reply Pipe", u"Test Service", server, OS::Deadline(5000)));
    const std::vector<Bytes> pieces = RawPeer::ReceiveAll(server);
    // The thread fills requestMessages and received without a lock; they may be read only after
    // this join.
    service.join();
    ::close(listener);
    EXPECT_EQ(requestMessages, (std::vector<size_t>{1024, 1024, 452}));
    EXPECT_EQ(received, request);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[2].size(), 952u);
    EXPECT_EQ(Join(pieces), reply);
}

TEST_F(PipeExchange, SerializedRequestIsAnsweredOnThePipeOfItsUniqueId) {
    const int listener = RawPeer::Listen(u"Test Service");
    std::thread service([&] {
        const int fd = ::accept(listener, nullptr, nullptr);
        const Bytes message = Join(RawPeer::ReadMessages(fd));
        ::close(fd);
        RawMessage answer = RawMessage::Start(0);
        answer.Item("signed", 7);
        answer.Int(0);
        const int back = RawPeer::Connect(UniqueIdOf(message));
        RawPeer::SendPieces(back, answer.bytes, 1024);
        ::close(back);
    });
    CMsgSerializer message(u"CMDHSAV2_DATA");
    message.WriteBytes("body", 5);
    ASSERT_TRUE(message.PatchHeader());
    const uint32_t length = message.GetLength();
    const std::u16string replyPipe = message.GetUniqueId();
    {
        BufferBlock block = message.DetachBlock();
        CPipeServer server;
        ASSERT_TRUE(
            PipeSendAndRecvW(block.get(), length, replyPipe.c_str(), u"Test Service", server, OS::Deadline(5000)));
        const Bytes reply = Join(RawPeer::ReceiveAll(server));
        // The same object is reused for the reply. The reply bytes are gone at the end of this
        // block, before the fields are read, so the reads below hold only if the message keeps
        // data of its own.
        message.Reset();
        message.LoadFromBytes(reply.data(), static_cast<uint32_t>(reply.size()));
    }
    service.join();
    ::close(listener);
    EXPECT_EQ(message.Header().returnCode, 0);
    std::string signature;
    // Starts at -1 so that the 0 in the answer can be told from a read that stored nothing.
    int32_t flag = -1;
    message.ReadNarrow(signature);
    message.ReadInt(flag);
    EXPECT_EQ(signature, "signed");
    EXPECT_EQ(flag, 0);
}

TEST_F(PipeExchange, FailuresAreTracedWithTheirCause) {
    const Bytes request = RawPeer::Pattern(10);
    {
        CPipeServer server;
        EXPECT_FALSE(PipeSendAndRecvW(request.data(), 10, u"Reply", u"Vantor Kesto Command Handler2 Manager", server,
                                      OS::Deadline(5000)));
        EXPECT_EQ(OS::lastError(), OS::kErrorFileNotFound);
        EXPECT_TRUE(traces.has(5, "[PipeSendAndRecvW] Initial pipe client failed! err=2"));
    }
    // The directory exists because the failed call above had already created its reply pipe before
    // it looked for the service. With the mode opened up, the server end now fails first, although
    // the service is still absent.
    ASSERT_EQ(::chmod(directory.c_str(), 0777), 0);
    CPipeServer server;
    EXPECT_FALSE(PipeSendAndRecvW(request.data(), 10, u"Reply", u"Vantor Kesto Command Handler2 Manager", server,
                                  OS::Deadline(5000)));
    EXPECT_TRUE(traces.has(5, "[PipeSendAndRecvW] Initial pipe server failed!"));
}

}  // namespace

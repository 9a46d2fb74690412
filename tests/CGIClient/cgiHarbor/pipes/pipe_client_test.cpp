#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "os/named_pipe_error.h"
#include "pipes/pipe_client.h"
#include "CGIClient/cgiHarbor/pipes/raw_pipe_peer.h"
#include "support/slow_machine.h"

namespace {

class PipeClient : public PipeDirectoryTest {};

TEST_F(PipeClient, WritesMessagesOfAtMost1024Bytes) {
    const struct {
        size_t count;
        std::vector<size_t> messages;
    } cases[] = {
        {0, {}}, {1, {1}}, {1024, {1024}}, {1025, {1024, 1}}, {2500, {1024, 1024, 452}},
    };
    const int listener = RawPeer::Listen(u"Service");
    ASSERT_GE(listener, 0);
    for (const auto& c : cases) {
        const std::vector<uint8_t> request = RawPeer::Pattern(c.count);
        CPipeClient client;
        ASSERT_TRUE(client.Connect(u"service", wait));  // names match without regard to case
        uint32_t count = static_cast<uint32_t>(c.count);
        ASSERT_TRUE(client.Write(request.data(), &count, wait));
        EXPECT_EQ(count, c.count);
        client.Close();
        const int peer = ::accept(listener, nullptr, nullptr);
        std::vector<size_t> sizes;
        std::vector<uint8_t> joined;
        for (const auto& message : RawPeer::ReadMessages(peer)) {
            sizes.push_back(message.size());
            joined.insert(joined.end(), message.begin(), message.end());
        }
        ::close(peer);
        EXPECT_EQ(sizes, c.messages) << c.count;
        EXPECT_EQ(joined, request);
    }
    ::close(listener);
}

TEST_F(PipeClient, MissingServiceFailsAtOnceWithError2) {
    CPipeClient client;
    EXPECT_FALSE(client.Connect(u"DbServerNamePipe", wait));
    EXPECT_EQ(OS::lastError(), OS::kErrorFileNotFound);
    const int listener = RawPeer::Listen(u"Other");  // the directory exists now, the pipe does not
    EXPECT_FALSE(client.Connect(u"DbServerNamePipe", wait));
    EXPECT_EQ(OS::lastError(), OS::kErrorFileNotFound);
    ::close(listener);
}

TEST_F(PipeClient, BusyPipeIsWaitedForWithinTheDeadline) {
    const int listener = RawPeer::Listen(u"Busy", 0);
    const int queued = RawPeer::Connect(u"Busy");  // fills the queue of a listener with backlog 0
    ASSERT_GE(queued, 0);
    CPipeClient client;
    // A deadline that has passed leaves no time for a wait.
    EXPECT_FALSE(client.Connect(u"Busy", OS::Deadline(0)));
    EXPECT_EQ(OS::lastError(), OS::kErrorPipeBusy);
    EXPECT_TRUE(traces.has(5, "[CPipeClient::Connect] pipe still busy after 0 waits"));
    // One that passes while the pipe stays busy is waited out, and not much more (the slack is for
    // a slow machine; the waits alone would take 300 ms).
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.Connect(u"Busy", OS::Deadline(300)));
    const auto elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(OS::lastError(), OS::kErrorPipeBusy);
    EXPECT_GE(elapsedMs, 300);
    EXPECT_LT(elapsedMs, 300 + 3000);

    // Once the service takes the queued client, the next wait lets the connect through: the service
    // takes it well within the client's ten waits of 100 ms.
    std::thread service([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::close(::accept(listener, nullptr, nullptr));
    });
    EXPECT_TRUE(client.Connect(u"Busy", wait));
    service.join();
    ::close(queued);
    ::close(listener);
}

TEST_F(PipeClient, WriteToAClosedServiceFailsWithNoData) {
    const int listener = RawPeer::Listen(u"Closing");
    CPipeClient client;
    ASSERT_TRUE(client.Connect(u"Closing", wait));
    ::close(::accept(listener, nullptr, nullptr));
    const std::vector<uint8_t> request = RawPeer::Pattern(100);
    uint32_t count = 100;
    EXPECT_FALSE(client.Write(request.data(), &count, wait));
    EXPECT_EQ(OS::lastError(), OS::kErrorNoData);
    ::close(listener);
}

}  // namespace

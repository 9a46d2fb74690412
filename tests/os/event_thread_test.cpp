#include <gtest/gtest.h>

#include <atomic>

#include "os/event.h"
#include "os/thread.h"

namespace {

TEST(Event, AutoResetWakesOneWaitAndClears) {
    OS::Event event(false, true);
    EXPECT_TRUE(event.wait(0));
    EXPECT_FALSE(event.wait(0));
}

TEST(Event, ManualResetStaysSetUntilReset) {
    OS::Event event(true, false);
    EXPECT_FALSE(event.wait(10));
    event.set();
    EXPECT_TRUE(event.wait(0));
    EXPECT_TRUE(event.wait(0));
    event.reset();
    EXPECT_FALSE(event.wait(0));
}

TEST(Event, WaitSeesSetFromAnotherThread) {
    OS::Event event;
    OS::Thread thread;
    ASSERT_TRUE(thread.start([&] { event.set(); }));
    EXPECT_TRUE(event.wait(10000));
    EXPECT_TRUE(thread.join());
}

TEST(Thread, RunsBodyOnItsOwnThreadAndJoins) {
    std::atomic<OS::ThreadId> seen{0};
    OS::Thread thread;
    ASSERT_TRUE(thread.start([&] { seen = OS::currentThreadId(); }));
    EXPECT_TRUE(thread.join());
    EXPECT_NE(seen.load(), 0u);
    EXPECT_NE(seen.load(), OS::currentThreadId());
    EXPECT_EQ(seen.load(), thread.id());
    EXPECT_FALSE(thread.running());
}

TEST(Thread, JoinTimesOutWhileBodyRunsAndSecondStartIsRefused) {
    OS::Event release(true);
    OS::Thread thread;
    ASSERT_TRUE(thread.start([&] { release.wait(); }));
    EXPECT_FALSE(thread.start([] {}));
    EXPECT_FALSE(thread.join(20));
    release.set();
    EXPECT_TRUE(thread.join(10000));
}

}  // namespace

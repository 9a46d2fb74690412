/*
 * Checks that a fake clock can stand in for the system clock and be taken out again, and that a
 * critical section is re-entrant for its owner but closed to other threads.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "os/clock.h"
#include "os/critical_section.h"
#include "os/thread.h"

namespace {

TEST(Clock, FakeReplacesSystemClockUntilRestored) {
    OS::FakeClock fake;
    fake.tick = 0xFFFFFFF0u;
    fake.wallMs = 1234;
    // setClock returns the fake it replaces, or null when the system clock was in use.
    EXPECT_EQ(OS::setClock(&fake), nullptr);
    EXPECT_EQ(OS::clock().tickCount(), 0xFFFFFFF0u);
    EXPECT_EQ(OS::clock().wallClockMs(), 1234);
    EXPECT_EQ(OS::setClock(nullptr), &fake);
    EXPECT_GT(OS::clock().wallClockMs(), 1600000000000LL);
    EXPECT_GT(OS::clock().performanceFrequency(), 0);
}

TEST(CriticalSection, OwnerReentersOtherThreadsWait) {
    OS::CriticalSection section;
    section.enter();
    section.enter();
    std::atomic<bool> otherGot{true};
    OS::Thread other;
    // The attempt needs another thread, since the owner's own would succeed.
    other.start([&] { otherGot = section.tryEnter(); });
    other.join();
    EXPECT_FALSE(otherGot.load());
    section.leave();
    section.leave();
    other.start([&] {
        otherGot = section.tryEnter();
        if (otherGot)
            section.leave();
    });
    other.join();
    EXPECT_TRUE(otherGot.load());
}

}  // namespace

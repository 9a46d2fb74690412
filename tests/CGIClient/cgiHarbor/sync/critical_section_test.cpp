/*
 * Checks that the owner of a lock may take it again, and that another thread gets in only after as
 * many unlocks as there were locks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "os/thread.h"
#include "sync/critical_section.h"

namespace {

TEST(CriticalSection, OwnerLocksAgainAndOthersWaitUntilTheLastUnlock) {
    UTIL::CCriticalSection lock;
    ASSERT_TRUE(lock.Lock());
    ASSERT_TRUE(lock.Lock());
    std::atomic<int> counter{0};
    OS::Thread other;
    other.start([&] {
        lock.Lock();
        counter = 1;
        lock.Unlock();
    });
    lock.Unlock();
    EXPECT_EQ(counter, 0);  // still held once
    // Written while the lock is still held, so the final 1 proves that the other thread's write
    // came later.
    counter = 2;
    lock.Unlock();
    other.join();
    EXPECT_EQ(counter, 1);
}

TEST(CriticalSection, SingletonLockerIsReentrant) {
    UTIL::CSingletonLocker locker;
    std::lock_guard<UTIL::CSingletonLocker> outer(locker);
    std::lock_guard<UTIL::CSingletonLocker> inner(locker);
    SUCCEED();
}

}  // namespace

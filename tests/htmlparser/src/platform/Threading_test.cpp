/*
 * Checks the threading support: main thread identity, the reentrant mutex, thread-specific keys,
 * static destructors, the queue of main thread calls and the growth of Deque. State such as the
 * key count, the destructor registry and the call queue outlives a single test, so the tests read
 * a starting value or run the destructors first instead of assuming a fresh process. Results
 * written by a helper thread are read after join.
 */
#include <gtest/gtest.h>

#include <thread>

#include "os/main_thread_post.h"
#include "platform/Deque.h"
#include "platform/MainThread.h"
#include "platform/Mutex.h"
#include "platform/StaticDestructors.h"
#include "platform/ThreadSpecificKeys.h"
#include "platform/Threading.h"

namespace {

TEST(Threading, MainThreadIsTheFirstInitializerForGood) {
    initializeThreading();
    EXPECT_TRUE(isMainThread());
    EXPECT_EQ(mainThreadIdentifier(), currentThread());
    bool otherIsMain = true;
    std::thread other([&] {
        initializeThreading();  // a later initialisation on another thread changes nothing
        otherIsMain = isMainThread();
    });
    other.join();
    EXPECT_FALSE(otherIsMain);
    EXPECT_TRUE(isMainThread());
}

TEST(Threading, MutexIsReentrantAndCountsEntries) {
    Mutex mutex;
    EXPECT_EQ(mutex.recursionCount(), 0);
    mutex.lock();
    mutex.lock();
    EXPECT_EQ(mutex.recursionCount(), 2);
    bool otherGotIt = true;
    std::thread other([&] {
        otherGotIt = false;
        MutexLocker lock(mutex);
        otherGotIt = true;
    });
    // One of two entries is given back, so this thread still owns the mutex and the count must
    // read 1 even if the other thread is already waiting.
    mutex.unlock();
    EXPECT_EQ(mutex.recursionCount(), 1);
    // Must come before the join: the other thread needs the mutex to finish, so joining while
    // holding it would never return.
    mutex.unlock();
    other.join();
    EXPECT_TRUE(otherGotIt);
    EXPECT_EQ(mutex.recursionCount(), 0);
}

TEST(Threading, ThreadSpecificValuesArePerThread) {
    ThreadSpecificKey key = createThreadSpecificKey();
    int mine = 1;
    setThreadSpecificValue(key, &mine);
    void* seenByOther = &mine;
    std::thread other([&] { seenByOther = threadSpecificValue(key); });
    other.join();
    EXPECT_EQ(seenByOther, nullptr);
    EXPECT_EQ(threadSpecificValue(key), &mine);
}

TEST(ThreadingDeathTest, KeysAreHandedOutInOrderAndThe257thIsFatal) {
    // The statement runs in a child process, so the keys it uses up are not lost to this one.
    // Counting starts at the current total because earlier tests may have taken keys. An
    // out-of-order key exits without the expected message, which fails the check.
    EXPECT_DEATH(
        {
            for (int expected = threadSpecificKeyCount()->load(); expected < kThreadSpecificKeyLimit; ++expected) {
                if (createThreadSpecificKey() != expected)
                    _exit(3);
            }
            createThreadSpecificKey();
        },
        "more than 256 thread-specific keys");
}

TEST(Threading, StaticDestructorsRunNewestFirstAndLeaveTheRegistryUsable) {
    // Static storage lets the lambda below use the string without a capture, and so convert to a
    // plain function pointer.
    static std::string order;
    order.clear();
    auto record = [](void* name) { order += static_cast<const char*>(name); };
    registerStaticDestructor(const_cast<char*>("1"), record);
    registerStaticDestructor(const_cast<char*>("2"), record);
    registerStaticDestructor(const_cast<char*>("3"), record);
    runStaticDestructors();
    EXPECT_EQ(order, "321");
    // The first run emptied the registry, so a second one calls nothing and the order stays "321".
    runStaticDestructors();
    EXPECT_EQ(order, "321");
    registerStaticDestructor(const_cast<char*>("4"), record);
    runStaticDestructors();
    EXPECT_EQ(order, "3214");
}

void noop(void*) {}

TEST(Threading, FirstQueuedCallPostsOneWakeUpPerLibraryCycle) {
    runStaticDestructors();  // start from no queue
    for (int cycle = 0; cycle < 2; ++cycle) {
        uint64_t posts = OS::postedWindowMessageCount();
        callOnMainThread(noop, nullptr);
        callOnMainThread(noop, nullptr);
        callOnMainThread(noop, nullptr);
        // Three calls but one post: the first finds the queue empty and posts, and the later ones
        // join the queue behind it.
        EXPECT_EQ(OS::postedWindowMessageCount(), posts + 1);
        EXPECT_EQ(pendingMainThreadCalls(), 3u);
        runStaticDestructors();  // frees the queue and its mutex; the next call makes them anew
        EXPECT_EQ(pendingMainThreadCalls(), 0u);
    }
}

TEST(Threading, QueueGrowsFrom16To21KeepingOrder) {
    Deque<int> queue;
    EXPECT_EQ(queue.capacity(), 0u);
    queue.append(0);
    EXPECT_EQ(queue.capacity(), 16u);
    for (int i = 1; i < 15; ++i)
        queue.append(i);
    EXPECT_EQ(queue.capacity(), 16u);
    // Growth comes with the sixteenth entry, not the seventeenth, so 16 slots hold at most 15
    // entries. The new capacity is 16 + 4 + 1 = 21.
    queue.append(15);  // the sixteenth entry
    EXPECT_EQ(queue.capacity(), 21u);
    ASSERT_EQ(queue.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(queue.at(i), i);
}

}  // namespace

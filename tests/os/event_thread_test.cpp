/*
 * Checks events, threads and thread naming against real threads. Bodies write to locals captured
 * by reference, so each test joins before it reads them, and the join also orders the write before
 * the read.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <string>
#include <thread>

#include "os/event.h"
#include "os/stack_thread.h"
#include "os/thread.h"
#include "os/thread_local_slot.h"

namespace {

TEST(Event, AutoResetWakesOneWaitAndClears) {
    // The first argument selects manual reset and the second the initial state: this event starts
    // set, and the first successful wait clears it.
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
    // The set may come before or after this wait begins. Either order works because the event
    // stays set until a wait takes it.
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
    // Holds the body in its wait, so the thread is certainly running during the refused start and
    // the 20 ms join.
    OS::Event release(true);
    OS::Thread thread;
    ASSERT_TRUE(thread.start([&] { release.wait(); }));
    EXPECT_FALSE(thread.start([] {}));
    EXPECT_FALSE(thread.join(20));
    release.set();
    EXPECT_TRUE(thread.join(10000));
}

std::string currentThreadName() {
    // Linux limits a thread name to 16 bytes with its terminator.
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

// Naming renames only threads the library made: the host's threads, and those the host makes
// later (which inherit its name), keep their names.
TEST(Thread, OnlyThreadsOfTheLibraryAreNamed) {
    const std::string own = currentThreadName();
    OS::setCurrentThreadName("Main Thread");
    EXPECT_EQ(currentThreadName(), own);
    std::string hostThread, libraryThread, stackThread;
    // A std::thread inherits its creator's name, so an ignored rename leaves it equal to own.
    std::thread([&] {
        OS::setCurrentThreadName("Other");
        hostThread = currentThreadName();
    }).join();
    EXPECT_EQ(hostThread, own);
    OS::Thread thread;
    ASSERT_TRUE(thread.start([&] {
        OS::setCurrentThreadName("library thread name");
        libraryThread = currentThreadName();
    }));
    EXPECT_TRUE(thread.join());
    // The 19 characters given are cut to 15, which leaves the space at the end.
    EXPECT_EQ(libraryThread, "library thread ");
    OS::StackThread withStack;
    ASSERT_TRUE(withStack.start(1 << 20, [&] {
        OS::setCurrentThreadName("stack");
        stackThread = currentThreadName();
    }));
    EXPECT_TRUE(withStack.joinOrDetach(10000));
    EXPECT_EQ(stackThread, "stack");
}

}  // namespace

/*
 * Tests the hand-off between a host thread and the emulation thread, from its primitives up to the
 * library's exports. A semaphore and a one-slot mailbox are first driven alone. The other tests
 * share a fixture that starts V8 and records log lines and reports; they either trigger a thread
 * object directly or go through InitializeParser and FinalizeParser. Tests that change option 8
 * set it before InitializeParser and put it back to 0 at their end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "emulation/support/recorder.h"
#include "thread/emulate_thread.h"
#include "thread/semaphore.h"
#include "thread/state_event.h"

namespace {

using lumotest::Recorder;

TEST(Semaphore, WaitTakesCountsAndTimesOut) {
    kova::CSemaphore semaphore;
    EXPECT_FALSE(semaphore.Wait(0));
    EXPECT_FALSE(semaphore.Wait(-2));  // negative other than -1: at once
    semaphore.Release();
    semaphore.Release();
    // Two counts are stored here, so -5 and -1 each take one at once; the 20 ms wait then finds
    // none and gives false.
    EXPECT_TRUE(semaphore.Wait(-5));
    EXPECT_TRUE(semaphore.Wait(-1));
    EXPECT_FALSE(semaphore.Wait(20));
}

TEST(StateEvent, SecondPosterWaitsUntilTheFirstIdIsTaken) {
    kova::CStateEvent mailbox;
    EXPECT_EQ(mailbox.Wait(10), kova::CStateEvent::kEmpty);
    mailbox.Set(1);
    std::atomic<bool> secondPosted{false};
    std::thread second([&] {
        mailbox.Set(2);
        secondPosted = true;
    });
    // Time for the second thread to reach its Set. If it starts late the flag is still false, so a
    // slow machine cannot fail the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(secondPosted);
    EXPECT_EQ(mailbox.Wait(1000), 1);
    // Taking id 1 freed the slot; after the join the second Set has surely returned.
    second.join();
    EXPECT_TRUE(secondPosted);
    EXPECT_EQ(mailbox.Wait(1000), 2);
}

class Handshake : public ::testing::Test {
protected:
    void SetUp() override { V8Initialize(); }
    Recorder recorder;
};

// Each request logs its trigger, the thread's event line and its exit, in that order.
TEST_F(Handshake, RequestsLogTheirEventsInOrder) {
    ASSERT_EQ(InitializeParser(), 0);
    lumotest::runInNewWorker(u"1");
    FinalizeParser();
    const char* expected[] = {
        "TriggerEvent: EVENT_INIT_WORKER",    "Event: EVENT_INIT_WORKER",    "Init Worker success",
        "ExitEvent: EVENT_INIT_WORKER",       "TriggerEvent: EVENT_CREATE_CONTEXT", "Event: EVENT_CREATE_CONTEXT",
        "Create New Context success",         "ExitEvent: EVENT_CREATE_CONTEXT",    "[JSEmulator]Event: EVENT_EMULATE_SCRIPT",
        "[QA_Auto] Script emulation finished in time", "ExitEvent: EVENT_EMULATE_SCRIPT",
        "TriggerEvent: EVENT_CLEAR_CONTEXT",  "Event: EVENT_CLEAR_CONTEXT",  "ExitEvent: EVENT_CLEAR_CONTEXT",
        "release worker ",                    "Worker address is ",
    };
    size_t next = 0;
    // Matches prefixes in order and skips other lines between them, so the address after "Worker
    // address is " does not matter. The count stops at the first line not found, which the failure
    // message names.
    for (const auto& entry : recorder.logs())
        if (next < std::size(expected) && entry.text.rfind(expected[next], 0) == 0)
            ++next;
    EXPECT_EQ(next, std::size(expected)) << "missing: " << expected[std::min(next, std::size(expected) - 1)];
    EXPECT_FALSE(recorder.hasLog("TriggerEvent: EVENT_EMULATE_SCRIPT"));
}

TEST_F(Handshake, IdlePassesFollowOptionEight) {
    const int32_t interval = 500;
    ASSERT_EQ(SetParserOption(8, &interval, 4), 0);
    ASSERT_EQ(InitializeParser(), 0);
    EXPECT_TRUE(recorder.waitForLog("Event: Timeout: idle check rountine!", 5000));
    EXPECT_TRUE(recorder.hasLog("idle_check_time_interval_ is 500"));
    FinalizeParser();
    const int32_t keep = 0;
    SetParserOption(8, &keep, 4);
}

TEST_F(Handshake, UnknownIdIsLoggedAndIgnored) {
    kova::V8EmulateThread thread;
    EXPECT_FALSE(thread.triggerRaw(42, 300));
    EXPECT_TRUE(recorder.hasLog("UnKnown signal! Clean resource and exit"));
    EXPECT_TRUE(thread.triggerRaw(kova::EVENT_RELEASE_DOCUMENT, -1));  // still serving
}

TEST_F(Handshake, PostingAfterExitReturnsAtOnceWithoutLogging) {
    auto thread = std::make_unique<kova::V8EmulateThread>();
    ASSERT_TRUE(thread->triggerRaw(kova::EVENT_EXIT, 1000));
    // Drops the lines of the exit itself, so the final check sees only the late post.
    recorder.clear();
    EXPECT_FALSE(thread->triggerInitWorker(nullptr, 1));
    EXPECT_TRUE(recorder.logs().empty());
}

TEST_F(Handshake, WorkerExportsOfTwoHostThreadsAreServedOneAfterTheOther) {
    ASSERT_EQ(InitializeParser(), 0);
    auto slow = std::async(std::launch::async, [] {
        lumotest::runInNewWorker(u"var end = Date.now() + 300; while (Date.now() < end); kova_report('first', '1')");
    });
    // Lets the 300 ms script get in first. The second worker is asked for at about 50 ms and must
    // queue; served side by side, it would report first.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    lumotest::runInNewWorker(u"kova_report('second', '2')");
    slow.get();
    FinalizeParser();
    std::vector<std::string> names;
    for (const auto& report : recorder.reports())
        names.push_back(report.name);
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second"}));
}

// An emulation thread stuck in a host callback cannot hold up FinalizeParser for good: after the
// exit request's 1000 ms and the 2000 ms join it is let go, and finishes on its own later.
std::atomic<bool> holdIdleLine{false};
std::promise<void> idleLineHeld;
std::atomic<bool> heldOnce{false};

void blockingLog(int, const char16_t* text, const char*, int, intptr_t) {
    // Host threads pass through, or InitializeParser and FinalizeParser could block on their own
    // log lines.
    if (!holdIdleLine || !kova::V8EmulateThread::onEmulationThread())
        return;
    // A promise can be set only once; a second set_value would throw.
    if (!heldOnce.exchange(true))
        idleLineHeld.set_value();
    while (holdIdleLine)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

TEST_F(Handshake, FinalizeReturnsWhileTheThreadIsStuckInACallback) {
    RegisterEvent(LUMO_EVENT_LOG, reinterpret_cast<LumoEventCallback>(blockingLog), 0);
    const int32_t interval = 50;
    SetParserOption(8, &interval, 4);
    holdIdleLine = true;
    ASSERT_EQ(InitializeParser(), 0);
    // FinalizeParser must start only once the thread is really inside the callback.
    idleLineHeld.get_future().wait();
    EXPECT_EQ(FinalizeParser(), 0);
    holdIdleLine = false;
    const int32_t keep = 0;
    SetParserOption(8, &keep, 4);
    ASSERT_EQ(InitializeParser(), 0);  // a new cycle works while the old thread winds down
    EXPECT_EQ(FinalizeParser(), 0);
    // The old thread polls the flag every 5 ms; this gives it time to finish before the fixture
    // goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

}  // namespace

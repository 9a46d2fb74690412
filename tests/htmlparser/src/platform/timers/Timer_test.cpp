/*
 * Checks the order in which timers fire, how they are rescheduled, and when the shared timer
 * behind them is told to change. The fixture swaps in a fake clock that stands still at kNow and a
 * shared timer that only records its calls. Tests set fire times around kNow, trigger the firing
 * by hand, then compare the log of timer names or the log of shared timer calls. The timer service
 * outlives each test, so whatever is swapped in must be swapped out again.
 */
#include "platform/timers/Timer.h"

#include "os/clock.h"
#include "platform/Threading.h"
#include "platform/timers/SharedTimer.h"
#include "platform/timers/ThreadTimers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using WebCore::SharedTimer;
using WebCore::threadGlobalTimers;
using WebCore::TimerBase;

constexpr double kNow = 1000000.0;  // seconds

// Logs what the timer service asks of the shared timer.
class RecordingSharedTimer : public SharedTimer {
public:
    // Keeps the function so that a test can call it as a real shared timer would, but logs only
    // whether there was one.
    void setFiredFunction(void (*function)()) override {
        firedFunction = function;
        calls.push_back(function ? "fired function" : "no fired function");
    }
    // Logged relative to kNow with the six decimals of std::to_string, so kNow + 5 reads "fire at
    // 5.000000".
    void setFireTime(double fireTime) override { calls.push_back("fire at " + std::to_string(fireTime - kNow)); }
    void stop() override { calls.push_back("stop"); }

    void (*firedFunction)() = nullptr;
    std::vector<std::string> calls;
};

class TestTimer : public TimerBase {
public:
    // The log is held by reference and shared between timers, which is what records their order;
    // it must outlive them.
    TestTimer(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    using TimerBase::setRepeatInterval;
    // Lets a test start the insertion stamps just below 2^32 to reach the wrap.
    static void setInsertionCounter(uint32_t value) { s_insertionCounter = value; }

    // Runs inside fired(), after the name is logged, so a test can act on timers in the middle of
    // a firing round.
    std::function<void()> onFired;

private:
    void fired() override {
        m_log.push_back(m_name);
        if (onFired)
            onFired();
    }

    std::string m_name;
    std::vector<std::string>& m_log;
};

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        initializeThreading();
        // Counter, tick count and wall clock agree, so currentTime reads kNow exactly.
        clock.frequency = 1000;
        // One tick is a millisecond here, so the count is 1,000,000,000, which still fits the
        // 32-bit tick count.
        clock.counter = static_cast<int64_t>(kNow * 1000);
        clock.tick = static_cast<uint32_t>(clock.counter);
        clock.wallMs = clock.counter;
        previousClock = OS::setClock(&clock);
        threadGlobalTimers().setSharedTimer(&shared);
        // Installing the shared timer makes calls of its own, which would otherwise head each
        // test's log.
        shared.calls.clear();
    }
    void TearDown() override {
        // The recording timer is a member of the fixture and dies with it, so the service must be
        // pointed elsewhere first.
        threadGlobalTimers().setSharedTimer(&WebCore::MainThreadSharedTimer::instance());
        OS::setClock(previousClock);
    }

    void fireDueTimers() { threadGlobalTimers().sharedTimerFired(); }

    OS::FakeClock clock;
    OS::Clock* previousClock = nullptr;
    RecordingSharedTimer shared;
    std::vector<std::string> fired;
};

TEST_F(TimerTest, DueTimersFireByTimeThenByTheOrderTheirTimesWereSet) {
    // Timers with equal fire times are ordered by stamp. In the second round the counter wraps
    // between a and c, so a plain comparison of the stamps would put c before a.
    for (uint32_t counterStart : {0u, 0xFFFFFFFEu}) {
        SCOPED_TRACE(counterStart);
        fired.clear();
        TestTimer a("a", fired), b("b", fired), c("c", fired), d("d", fired), late("late", fired);
        // Set after the timers exist but before their fire times, since setting a fire time is
        // what stamps a timer.
        TestTimer::setInsertionCounter(counterStart);
        a.setNextFireTime(kNow - 1);
        b.setNextFireTime(kNow - 3);
        c.setNextFireTime(kNow - 1);  // stamped after the counter wrapped, in the second round
        d.setNextFireTime(kNow - 3);
        late.setNextFireTime(kNow + 1);
        fireDueTimers();
        EXPECT_EQ(fired, (std::vector<std::string>{"b", "d", "a", "c"}));
        EXPECT_FALSE(a.isActive());
        EXPECT_TRUE(late.isActive());
    }
}

TEST_F(TimerTest, RescheduledTimersKeepTheHeapOrdered) {
    TestTimer a("a", fired), b("b", fired), c("c", fired), d("d", fired);
    a.setNextFireTime(kNow - 4);
    b.setNextFireTime(kNow - 3);
    c.setNextFireTime(kNow - 2);
    d.setNextFireTime(kNow - 1);
    // Each call changes a timer that is already in the heap. The times end up as d at -5, b at -3
    // and a at -0.5, and the order of firing follows them.
    a.setNextFireTime(kNow - 0.5);  // later
    d.setNextFireTime(kNow - 5);    // earlier
    // A fire time of 0 means not scheduled, so this works like stop().
    c.setNextFireTime(0);           // out
    fireDueTimers();
    EXPECT_EQ(fired, (std::vector<std::string>{"d", "b", "a"}));
}

TEST_F(TimerTest, OnlyChangesAtTheFrontUpdateTheSharedTimer) {
    TestTimer first("first", fired), second("second", fired), third("third", fired);
    first.setNextFireTime(kNow + 5);
    second.setNextFireTime(kNow + 7);  // behind the first: no update
    third.setNextFireTime(kNow + 3);   // new first
    second.stop();                     // behind the first: no update
    third.stop();                      // the first goes
    first.setNextFireTime(kNow + 6);   // the only one moves
    first.stop();
    // Seven calls give five updates, since the two that touch only the second timer leave the
    // earliest fire time as it was.
    EXPECT_EQ(shared.calls, (std::vector<std::string>{"fire at 5.000000", "fire at 3.000000", "fire at 5.000000",
                                                     "fire at 6.000000", "stop"}));
}

TEST_F(TimerTest, TimerStoppedOrResetByAnEarlierTimerDoesNotFire) {
    struct Case {
        const char* name;
        // Run by the earlier timer once the victim has been collected. In the second row
        // nextFireTime() already returns 0, so setting the same time again still cancels the
        // pending firing.
        std::function<void(TestTimer&)> action;
    } cases[] = {
        {"stop", [](TestTimer& t) { t.stop(); }},
        {"same fire time", [](TestTimer& t) { t.setNextFireTime(t.nextFireTime()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        TestTimer earlier("earlier", fired), victim("victim", fired);
        bool collectedIsActive = false;
        earlier.onFired = [&] {
            collectedIsActive = victim.isActive();
            c.action(victim);
        };
        earlier.setNextFireTime(kNow - 2);
        victim.setNextFireTime(kNow - 1);
        fireDueTimers();
        EXPECT_TRUE(collectedIsActive);  // collected for firing, fire time already 0
        EXPECT_EQ(fired, (std::vector<std::string>{"earlier"}));
        EXPECT_FALSE(victim.isActive());
    }
}

TEST_F(TimerTest, RepeatingTimerIsRescheduledBeforeItFires) {
    TestTimer repeating("repeating", fired);
    repeating.setRepeatInterval(0.5);
    double fireTimeSeen = 0;
    repeating.onFired = [&] { fireTimeSeen = repeating.nextFireTime(); };
    repeating.setNextFireTime(kNow);
    // Drops the call made by scheduling, leaving only what the firing round asks for.
    shared.calls.clear();
    fireDueTimers();
    // The callback already sees its next time, so it could stop or move the timer without being
    // overruled afterwards.
    EXPECT_EQ(fireTimeSeen, kNow + 0.5);
    EXPECT_TRUE(repeating.isActive());
    // Stopped while firing, then pointed at the rescheduled timer.
    EXPECT_EQ(shared.calls, (std::vector<std::string>{"stop", "fire at 0.500000"}));
}

TEST_F(TimerTest, SharedTimerCallsBackIntoTheProcessTimers) {
    ASSERT_NE(shared.firedFunction, nullptr);
    RecordingSharedTimer replacement;
    // The old shared timer loses its function and is stopped. The new one receives the function,
    // then a stop because no timer is scheduled.
    threadGlobalTimers().setSharedTimer(&replacement);
    EXPECT_EQ(shared.calls, (std::vector<std::string>{"no fired function", "stop"}));
    EXPECT_EQ(replacement.calls, (std::vector<std::string>{"fired function", "stop"}));

    TestTimer timer("timer", fired);
    timer.setNextFireTime(kNow);
    // Goes through the registered function rather than fireDueTimers(), to show that it leads to
    // the same timers.
    replacement.firedFunction();
    EXPECT_EQ(fired, (std::vector<std::string>{"timer"}));
    // The replacement is a local, so it must be swapped out before it goes out of scope.
    threadGlobalTimers().setSharedTimer(&shared);
}

struct Owner {
    int firings = 0;
    void tick(WebCore::Timer<Owner>*) { ++firings; }
};

TEST_F(TimerTest, TimerCallsItsOwnersFunction) {
    Owner owner;
    {
        WebCore::Timer<Owner> timer(&owner, &Owner::tick);
        timer.setNextFireTime(kNow);
        fireDueTimers();
        // Scheduled again so that the timer is still in the heap when the block ends.
        timer.setNextFireTime(kNow + 1);
    }  // destroyed while scheduled: it leaves the heap
    EXPECT_EQ(owner.firings, 1);
    // With its last timer destroyed the heap is empty, so the shared timer is stopped.
    EXPECT_EQ(shared.calls.back(), "stop");
}

}  // namespace

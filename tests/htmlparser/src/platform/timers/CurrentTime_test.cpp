#include "platform/timers/CurrentTime.h"

#include "os/clock.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kStartMs = 1700000000000;

// Readings in milliseconds: the fake counter runs at 1000 ticks per second.
class CurrentTimeCalibrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock.frequency = 1000;
        clock.wallMs = kStartMs;
        previous = OS::setClock(&clock);
    }
    void TearDown() override { OS::setClock(previous); }

    OS::FakeClock clock;
    OS::Clock* previous = nullptr;
    WTF::CurrentTimeCalibration calibration;
};

TEST_F(CurrentTimeCalibrationTest, WithoutCounterTheWallClockIsReturnedAsItComes) {
    clock.frequency = 0;
    EXPECT_EQ(calibration.nowMs(), kStartMs);
    clock.wallMs -= 500;
    EXPECT_EQ(calibration.nowMs(), kStartMs - 500);
}

TEST_F(CurrentTimeCalibrationTest, CounterGivesSubMillisecondResolution) {
    clock.frequency = 1000000;
    EXPECT_EQ(calibration.nowMs(), kStartMs);
    clock.counter += 1500;  // 1.5 ms
    clock.tick += 1;
    clock.wallMs += 1;
    EXPECT_DOUBLE_EQ(calibration.nowMs(), kStartMs + 1.5);
}

TEST_F(CurrentTimeCalibrationTest, StepsBackUnderTwoSecondsAreHidden) {
    struct Case {
        int64_t stepBackMs;
        double expectedMs;
    } cases[] = {
        {1900, kStartMs},
        {2100, kStartMs - 2100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepBackMs);
        OS::FakeClock fake;
        fake.frequency = 1000;
        fake.wallMs = kStartMs;
        OS::setClock(&fake);
        WTF::CurrentTimeCalibration fresh;
        EXPECT_EQ(fresh.nowMs(), kStartMs);
        fake.wallMs -= c.stepBackMs;
        // The counter has not moved: still the calibrated time, but the drift is noticed...
        EXPECT_EQ(fresh.nowMs(), kStartMs);
        // ...and the next call takes the wall clock again.
        EXPECT_EQ(fresh.nowMs(), c.expectedMs);
        OS::setClock(&clock);
    }
}

TEST_F(CurrentTimeCalibrationTest, WallClockDriftBeyondToleranceResynchronises) {
    struct Case {
        int64_t wallStepMs;
        double expectedAfterMs;
    } cases[] = {
        {31, kStartMs},       // within 31.25 ms: the counter is trusted
        {32, kStartMs + 32},  // beyond: the next call follows the wall clock
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallStepMs);
        WTF::CurrentTimeCalibration fresh;
        clock.wallMs = kStartMs;
        EXPECT_EQ(fresh.nowMs(), kStartMs);
        clock.wallMs += c.wallStepMs;
        EXPECT_EQ(fresh.nowMs(), kStartMs);
        EXPECT_EQ(fresh.nowMs(), c.expectedAfterMs);
    }
}

TEST_F(CurrentTimeCalibrationTest, TickCountDisagreeingWithCounterResynchronises) {
    struct Case {
        uint32_t tickStart;
        uint32_t tickElapsed;
        double expectedMs;
    } cases[] = {
        {0, 1000, kStartMs + 1000},                   // agree: calibrated counter time
        {0xFFFFFE00u, 1000, kStartMs + 1000},         // agree across the tick count's wrap
        {0, 400, kStartMs + 1010},                    // 600 ms apart: the wall clock is read again
        {0xFFFFFE00u, 1600, kStartMs + 1010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tickStart << " +" << c.tickElapsed);
        WTF::CurrentTimeCalibration fresh;
        clock.wallMs = kStartMs;
        clock.counter = 0;
        clock.tick = c.tickStart;
        EXPECT_EQ(fresh.nowMs(), kStartMs);
        clock.counter += 1000;
        clock.tick += c.tickElapsed;
        clock.wallMs += 1010;  // within the wall-clock tolerance of the counter
        EXPECT_EQ(fresh.nowMs(), c.expectedMs);
    }
}

}  // namespace

// Tick, performance and wall clocks, replaceable by a fake for tests.
#pragma once

#include <cstdint>

namespace OS {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, wrapping at 2^32 like GetTickCount.
    virtual uint32_t tickCount() = 0;
    // High-resolution counter and its ticks per second.
    virtual int64_t performanceCounter() = 0;
    virtual int64_t performanceFrequency() = 0;
    // Wall clock in milliseconds since 1970-01-01 UTC.
    virtual int64_t wallClockMs() = 0;
};

// The clock in use: the system's unless a test installed another.
Clock& clock();
// Installs a replacement (null restores the system clock); returns the previous one.
Clock* setClock(Clock* replacement);

// A clock whose readings tests set by hand.
class FakeClock : public Clock {
public:
    uint32_t tick = 0;
    int64_t counter = 0;
    int64_t frequency = 1000000;
    int64_t wallMs = 0;

    uint32_t tickCount() override { return tick; }
    int64_t performanceCounter() override { return counter; }
    int64_t performanceFrequency() override { return frequency; }
    int64_t wallClockMs() override { return wallMs; }
};

}  // namespace OS

/*
 * Readings go through one atomic pointer, which starts at the system clock; a replacement is not
 * owned here, so it must outlive its use.
 */
#include "os/clock.h"

#include <atomic>
#include <ctime>

namespace OS {

namespace {

int64_t monotonicNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

class SystemClock : public Clock {
public:
    // The cast gives the wrap: 4294967301 ms reads as 5.
    uint32_t tickCount() override { return static_cast<uint32_t>(monotonicNs() / 1000000); }
    int64_t performanceCounter() override { return monotonicNs(); }
    int64_t performanceFrequency() override { return 1000000000; }
    int64_t wallClockMs() override {
        timespec ts;
        clock_gettime(CLOCK_REALTIME, &ts);
        return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    }
};

SystemClock systemClock;
std::atomic<Clock*> current{&systemClock};

}  // namespace

Clock& clock() { return *current.load(); }

Clock* setClock(Clock* replacement) {
    Clock* previous = current.exchange(replacement ? replacement : &systemClock);
    // Null stands for the system clock, so the result can be handed back to restore the earlier
    // state.
    return previous == &systemClock ? nullptr : previous;
}

}  // namespace OS

// The bounds of every verdict that depends on the machine's speed. Each holds on a machine ten
// times slower than the quiet one its figures were taken on (a busy two-core machine, the sanitizer
// build, a first touch of fresh memory): a run that must finish gets ten times what it takes there,
// a run that must end at its time-out gets the time-out and a few seconds, or the verdict is a ratio
// of two runs in the same process, which a busy machine slows alike.
#pragma once

#include <time.h>

#include <chrono>

namespace lumotest {

constexpr int kSlowerMachine = 10;

// What a run takes on a quiet machine, in the normal build and in the sanitizer build.
struct QuietTime {
    std::chrono::milliseconds normal;
    std::chrono::milliseconds sanitizer;
};

// kSlowerMachine times the quiet time of the build this test program is.
constexpr std::chrono::milliseconds onASlowMachine(QuietTime quiet) {
#if defined(__SANITIZE_ADDRESS__)
    return kSlowerMachine * quiet.sanitizer;
#else
    return kSlowerMachine * quiet.normal;
#endif
}

// What a call that ends at a time-out or a fixed bound may take beyond it on a slow machine.
constexpr std::chrono::seconds kPastTheBound{5};

// A bound against a hang or a deadlock of a whole case: far beyond any case on a slow machine.
constexpr unsigned kHangSeconds = 300;

// The processor time of the calling thread: what a row of work costs, whatever else the machine runs.
inline std::chrono::nanoseconds threadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The growth of a row of work from its size N to 4N that still counts as linear: four, with room for
// the noise of two short measurements; quadratic work grows sixteen times.
constexpr double kLinearGrowthBound = 8.0;

}  // namespace lumotest

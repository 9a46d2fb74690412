// A point in time that a run of waits may not pass: each wait gets what is left of it.
#pragma once

#include <chrono>
#include <cstdint>

namespace OS {

class Deadline {
public:
    // milliseconds from now; a negative number: no limit.
    explicit Deadline(int64_t milliseconds);
    // Milliseconds left, 0 once passed, as a poll() time-out: -1 without a limit.
    int leftMs() const;

private:
    bool unlimited_;
    std::chrono::steady_clock::time_point end_;
};

}  // namespace OS

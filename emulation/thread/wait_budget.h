// One time limit shared by several waits in a row: each wait gets what is left of it.
#pragma once

#include <algorithm>
#include <chrono>

namespace kova {

class WaitBudget {
public:
    // -1: no limit.
    explicit WaitBudget(int ms)
        : unlimited_(ms < 0), deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(ms, 0))) {}

    // The milliseconds left (0 once spent), or -1 without a limit.
    int remainingMs() const {
        if (unlimited_)
            return -1;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }

private:
    bool unlimited_;
    std::chrono::steady_clock::time_point deadline_;
};

}  // namespace kova

/*
 * The end is fixed once on the steady clock, so changes to the wall clock do not move it.
 */
#include "os/deadline.h"

#include <algorithm>
#include <climits>

namespace OS {

Deadline::Deadline(int64_t milliseconds)
    : unlimited_(milliseconds < 0),
      end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max<int64_t>(milliseconds, 0))) {}

int Deadline::leftMs() const {
    if (unlimited_)
        return -1;
    // Rounded up, so 0.3 ms left gives 1 rather than a zero wait.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<int64_t>(left.count(), 0, INT_MAX));
}

}  // namespace OS

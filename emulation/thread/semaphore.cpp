/*
 * A counting semaphore: Release adds a count and wakes one waiter, Wait takes one back, and the
 * mutex guards the count on both sides.
 */
#include "thread/semaphore.h"

#include <chrono>

namespace kova {

void CSemaphore::Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++count_;
    signalled_.notify_one();
}

bool CSemaphore::Wait(int ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto available = [this] { return count_ > 0; };
    if (ms == -1)
        signalled_.wait(lock, available);
    else if (ms >= 0)
        signalled_.wait_until(lock, std::chrono::steady_clock::now() + std::chrono::milliseconds(ms), available);
    // Decided by the count, not by the wait's result, so a count arriving at the deadline is still
    // taken.
    if (!available())
        return false;
    --count_;
    return true;
}

}  // namespace kova

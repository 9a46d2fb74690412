/*
 * A flag guarded by a mutex, with a condition variable that wakes waiters when it is set.
 */
#include "os/event.h"

#include <chrono>

namespace OS {

Event::Event(bool manualReset, bool initiallySet) : manualReset_(manualReset), set_(initiallySet) {}

void Event::set() {
    std::lock_guard<std::mutex> lock(mutex_);
    set_ = true;
    if (manualReset_)
        cond_.notify_all();
    else
        cond_.notify_one();
}

void Event::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    set_ = false;
}

bool Event::wait(uint32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto isSet = [this] { return set_; };
    if (timeoutMs == kInfinite)
        cond_.wait(lock, isSet);
    else if (!cond_.wait_for(lock, std::chrono::milliseconds(timeoutMs), isSet))
        return false;
    // Cleared under the lock that saw it set, so one set lets a single waiter through; a
    // manual-reset event stays set until reset().
    if (!manualReset_)
        set_ = false;
    return true;
}

}  // namespace OS

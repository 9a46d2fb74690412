/*
 * Hands over one id at a time: Set blocks on taken_ while the slot is full, and Wait empties it
 * through take(), which wakes one blocked Set.
 */
#include "thread/state_event.h"

#include <chrono>

namespace kova {

bool CStateEvent::Set(int id, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto empty = [this] { return id_ == kEmpty; };
    if (timeoutMs < 0)
        taken_.wait(lock, empty);
    else if (!taken_.wait_for(lock, std::chrono::milliseconds(timeoutMs), empty))
        return false;
    id_ = id;
    posted_.notify_one();
    return true;
}

int CStateEvent::Wait(uint32_t intervalMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    // One wait, no loop: a wakeup without a post falls through to take(), which then returns
    // kEmpty.
    if (id_ == kEmpty &&
        posted_.wait_for(lock, std::chrono::milliseconds(intervalMs)) == std::cv_status::timeout && id_ == kEmpty)
        return kEmpty;
    return take();
}

int CStateEvent::take() {
    const int id = id_;
    id_ = kEmpty;
    taken_.notify_one();
    return id;
}

}  // namespace kova

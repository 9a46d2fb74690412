#include "thread/state_event.h"

#include <chrono>

namespace kova {

void CStateEvent::Set(int id) {
    std::unique_lock<std::mutex> lock(mutex_);
    taken_.wait(lock, [this] { return id_ == kEmpty; });
    id_ = id;
    posted_.notify_one();
}

int CStateEvent::Wait(uint32_t intervalMs) {
    std::unique_lock<std::mutex> lock(mutex_);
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

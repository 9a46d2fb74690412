// A joinable thread with a bounded join and a stable numeric id.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "os/event.h"

namespace OS {

using ThreadId = uint64_t;

ThreadId currentThreadId();

class Thread {
public:
    Thread() = default;
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts body on a new thread; false when a thread is already running or cannot be made.
    bool start(std::function<void()> body);
    // Waits up to timeoutMs for the body to return; true when it did and the thread was joined.
    bool join(uint32_t timeoutMs = kInfinite);
    bool running() const { return state_ != nullptr; }
    ThreadId id() const { return id_; }

private:
    struct State;
    std::shared_ptr<State> state_;
    ThreadId id_ = 0;
};

}  // namespace OS

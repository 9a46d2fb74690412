// A thread with an explicit stack size, a bounded join, and a detach that never touches the owner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "os/event.h"

namespace OS {

class StackThread {
public:
    StackThread() = default;
    // Detaches a thread that is still running; the body keeps its own state.
    ~StackThread();
    StackThread(const StackThread&) = delete;
    StackThread& operator=(const StackThread&) = delete;

    // False when a thread is held already or none can be made.
    bool start(size_t stackBytes, std::function<void()> body);
    // Waits up to timeoutMs for the body to return; then (or at once when it did not) lets go of
    // the thread. True when the body had returned.
    bool joinOrDetach(uint32_t timeoutMs);
    bool running() const { return state_ != nullptr; }

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace OS

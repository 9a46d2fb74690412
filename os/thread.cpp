/*
 * Runs a body on a std::thread and reports its end through an event, which gives the join a time
 * limit that std::thread lacks. The lambda holds its own reference to State, so the state outlives
 * an owner that detaches.
 */
#include "os/thread.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "os/thread_local_slot.h"

namespace OS {

ThreadId currentThreadId() {
    thread_local ThreadId id = static_cast<ThreadId>(::syscall(SYS_gettid));
    return id;
}

struct Thread::State {
    std::function<void()> body;
    Event started{true};
    Event finished{true};
    std::atomic<ThreadId> id{0};
    std::thread thread;
};

Thread::~Thread() {
    // Destroying a joinable std::thread ends the process, so the thread must be joined or detached
    // before State can go.
    if (state_ && state_->thread.joinable()) {
        if (state_->finished.wait(0))
            state_->thread.join();
        else
            state_->thread.detach();  // the body keeps its own reference to the state
    }
}

bool Thread::start(std::function<void()> body) {
    if (state_)
        return false;
    auto state = std::make_shared<State>();
    state->body = std::move(body);
    try {
        state->thread = std::thread([state] {
            markLibraryThread();
            state->id = currentThreadId();
            state->started.set();
            state->body();
            state->body = nullptr;
            state->finished.set();
        });
    } catch (const std::system_error&) {
        return false;
    }
    // The new thread fills in its own id, so waiting here makes id() valid as soon as start
    // returns.
    state->started.wait();
    id_ = state->id;
    state_ = std::move(state);
    return true;
}

bool Thread::join(uint32_t timeoutMs) {
    if (!state_)
        return true;
    // On a timeout state_ stays, so running() remains true and join can be called again.
    if (!state_->finished.wait(timeoutMs))
        return false;
    state_->thread.join();
    state_.reset();
    return true;
}

}  // namespace OS

/*
 * Runs a body on a pthread with a chosen stack size. The owner and the thread share one State, so
 * it lives until both have let go, and a detached body can outlast its owner.
 */
#include "os/stack_thread.h"

#include <pthread.h>

#include "os/thread_local_slot.h"

namespace OS {

struct StackThread::State {
    std::function<void()> body;
    Event finished{true};
    pthread_t thread{};
};

namespace {

void* runBody(void* arg) {
    markLibraryThread();
    auto* holder = static_cast<std::shared_ptr<void>*>(arg);
    auto state = std::static_pointer_cast<StackThread::State>(*holder);
    delete holder;
    state->body();
    // Destroys what the body captured before finished is set, so an owner that sees the event
    // finds those objects gone.
    state->body = nullptr;
    state->finished.set();
    return nullptr;
}

}  // namespace

StackThread::~StackThread() { joinOrDetach(0); }

bool StackThread::start(size_t stackBytes, std::function<void()> body) {
    if (state_)
        return false;
    auto state = std::make_shared<State>();
    state->body = std::move(body);
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return false;
    pthread_attr_setstacksize(&attr, stackBytes);
    // pthread_create carries one raw pointer, so a heap-held shared_ptr takes the thread's
    // reference across. runBody deletes it, or the failure branch when no thread came to be.
    auto* holder = new std::shared_ptr<void>(state);
    const int failed = pthread_create(&state->thread, &attr, runBody, holder);
    pthread_attr_destroy(&attr);
    if (failed) {
        delete holder;
        return false;
    }
    state_ = std::move(state);
    return true;
}

bool StackThread::joinOrDetach(uint32_t timeoutMs) {
    if (!state_)
        return true;
    const bool finished = state_->finished.wait(timeoutMs);
    if (finished)
        pthread_join(state_->thread, nullptr);
    else
        pthread_detach(state_->thread);
    state_.reset();
    return finished;
}

}  // namespace OS

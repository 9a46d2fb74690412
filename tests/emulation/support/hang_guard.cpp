/*
 * Runs the call on the caller's thread while a second thread waits for a flag set under a shared
 * mutex.
 */
#include "emulation/support/hang_guard.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace lumotest {

bool neededTermination(void (*terminate)(), const std::function<void()>& call, std::chrono::milliseconds limit) {
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    std::atomic<bool> fired{false};
    std::thread guard([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (returned.wait_for(lock, limit, [&] { return done; }))
            return;
        // The mutex stays held during terminate, so done cannot be set midway and no termination
        // follows the function's return; terminate must therefore not wait for the call.
        do {
            fired = true;
            terminate();
        } while (!returned.wait_for(lock, std::chrono::seconds(1), [&] { return done; }));
    });
    call();
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    returned.notify_all();
    guard.join();
    return fired;
}

}  // namespace lumotest

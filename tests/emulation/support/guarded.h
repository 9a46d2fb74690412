// A record that host callbacks fill on the library's threads (the emulation thread, and the
// host's own for log lines) while the test body clears and reads it: every use holds its lock.
#pragma once

#include <mutex>

namespace lumotest {

template <typename T>
class Guarded {
public:
    // Runs use on the record under the lock; its result.
    template <typename Use>
    auto with(Use use) {
        std::lock_guard<std::mutex> lock(mutex_);
        return use(value_);
    }
    T copy() {
        return with([](const T& value) { return value; });
    }

private:
    std::mutex mutex_;
    T value_{};
};

}  // namespace lumotest

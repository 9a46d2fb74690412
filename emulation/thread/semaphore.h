// The reply counter of the emulation handshake.
#pragma once

#include <condition_variable>
#include <mutex>

namespace kova {

class CSemaphore {
public:
    CSemaphore() = default;
    CSemaphore(const CSemaphore&) = delete;
    CSemaphore& operator=(const CSemaphore&) = delete;

    void Release();
    // Takes one count: -1 waits without limit, other negative values time out at once.
    // Deadlines are on the monotonic clock.
    bool Wait(int ms);

private:
    std::mutex mutex_;
    std::condition_variable signalled_;
    int count_ = 0;
};

}  // namespace kova

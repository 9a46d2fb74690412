// Windows-style event: manual- or auto-reset, waitable with a time-out.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace OS {

constexpr uint32_t kInfinite = 0xFFFFFFFFu;

class Event {
public:
    explicit Event(bool manualReset = false, bool initiallySet = false);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void set();
    void reset();
    // True when the event was set within timeoutMs (kInfinite: no limit).
    // An auto-reset event is reset by the wait that sees it.
    bool wait(uint32_t timeoutMs = kInfinite);

private:
    std::mutex mutex_;
    std::condition_variable cond_;
    const bool manualReset_;
    bool set_;
};

}  // namespace OS

// The one-slot request mailbox of the emulation handshake.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace kova {

class CStateEvent {
public:
    static constexpr int kEmpty = -1;

    CStateEvent() = default;
    CStateEvent(const CStateEvent&) = delete;
    CStateEvent& operator=(const CStateEvent&) = delete;

    // Waits until the slot is empty, then stores id; does not wait for it to be handled. With a
    // limit (-1: none) it gives up when the slot is still taken after timeoutMs: false, nothing stored.
    bool Set(int id, int timeoutMs = -1);
    // Takes the posted id, waiting once up to intervalMs for one; kEmpty when none came.
    int Wait(uint32_t intervalMs);

private:
    int take();

    std::mutex mutex_;
    std::condition_variable posted_;
    std::condition_variable taken_;
    int id_ = kEmpty;
};

}  // namespace kova

// Re-entrant lock with Windows critical-section semantics: the owning thread may enter again.
#pragma once

#include <mutex>

namespace OS {

class CriticalSection {
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void enter() { mutex_.lock(); }
    bool tryEnter() { return mutex_.try_lock(); }
    void leave() { mutex_.unlock(); }

    // BasicLockable, for std::lock_guard and std::unique_lock.
    void lock() { enter(); }
    void unlock() { leave(); }

private:
    std::recursive_mutex mutex_;
};

}  // namespace OS

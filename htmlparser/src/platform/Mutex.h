// Re-entrant lock: a critical section followed by a recursion count.
#pragma once

#include "os/critical_section.h"

class Mutex {
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock() {
        section_.enter();
        ++recursionCount_;
    }
    void unlock() {
        --recursionCount_;
        section_.leave();
    }
    // Entries minus exits so far; only meaningful on the owning thread.
    int recursionCount() const { return recursionCount_; }

private:
    OS::CriticalSection section_;
    int recursionCount_ = 0;
};

// Scoped lock for a Mutex.
class MutexLocker {
public:
    explicit MutexLocker(Mutex& mutex) : mutex_(mutex) { mutex_.lock(); }
    ~MutexLocker() { mutex_.unlock(); }
    MutexLocker(const MutexLocker&) = delete;
    MutexLocker& operator=(const MutexLocker&) = delete;

private:
    Mutex& mutex_;
};

// Destroy function for a heap-made Mutex registered with the static-destructor registry.
void destroyStaticMutex(void* mutex);

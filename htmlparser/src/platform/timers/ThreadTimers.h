// The process-wide timer record: the heap of scheduled timers and the shared timer that
// would call back when the earliest is due.
#pragma once

#include "platform/timers/TimerHeap.h"

#include <unordered_set>

namespace WebCore {

class SharedTimer;
class TimerBase;

class ThreadTimers {
public:
    // Made on the main thread, it is attached to the main thread's shared timer.
    ThreadTimers();
    ThreadTimers(const ThreadTimers&) = delete;
    ThreadTimers& operator=(const ThreadTimers&) = delete;

    void setSharedTimer(SharedTimer*);
    void updateSharedTimer();
    // Fires every timer that is due, earliest first.
    void sharedTimerFired();

private:
    friend class TimerBase;

    static void sharedTimerFiredCallback();

    TimerHeap m_heap;
    // The timers collected by the firing in progress.
    std::unordered_set<const TimerBase*> m_timersReadyToFire;
    SharedTimer* m_sharedTimer = nullptr;
    bool m_firing = false;
};

// The process-wide timers: made on first use, destroyed with the other first-use objects when
// the library is finalised.
ThreadTimers& threadGlobalTimers();

}  // namespace WebCore

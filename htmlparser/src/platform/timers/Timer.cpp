/*
 * A start, move or stop of a timer comes down to a change of fire time, which picks the matching
 * heap operation and refreshes the shared timer when the heap's front is affected.
 */
#include "platform/timers/Timer.h"

#include "platform/timers/ThreadTimers.h"

namespace WebCore {

uint32_t TimerBase::s_insertionCounter = 0;

TimerBase::~TimerBase() { stop(); }

void TimerBase::stop() {
    m_repeatInterval = 0;
    setNextFireTime(0);
}

bool TimerBase::isActive() const {
    return m_nextFireTime || threadGlobalTimers().m_timersReadyToFire.count(this);
}

void TimerBase::setNextFireTime(double nextFireTime) {
    ThreadTimers& timers = threadGlobalTimers();
    // Comes before the early return, so a timer stopped during a firing leaves the collected set
    // even when its fire time is already 0.
    timers.m_timersReadyToFire.erase(this);
    double oldFireTime = m_nextFireTime;
    if (nextFireTime == oldFireTime)
        return;

    m_nextFireTime = nextFireTime;
    m_insertionOrder = s_insertionCounter++;
    bool wasFirst = m_heapIndex == 0;
    if (!oldFireTime)
        timers.m_heap.insert(this);
    else if (!nextFireTime)
        timers.m_heap.remove(this);
    else if (nextFireTime < oldFireTime)
        timers.m_heap.decreaseKey(this);
    else
        timers.m_heap.increaseKey(this);

    if (wasFirst || m_heapIndex == 0)
        timers.updateSharedTimer();
}

}  // namespace WebCore

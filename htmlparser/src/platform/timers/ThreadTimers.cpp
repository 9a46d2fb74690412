/*
 * Drives many timers from one shared timer, which is set to the fire time of the first timer in
 * the heap. When it calls back, the due timers are taken out, run in order, and the shared timer
 * is set again for what remains.
 */
#include "platform/timers/ThreadTimers.h"

#include "platform/StaticDestructors.h"
#include "platform/Threading.h"
#include "platform/Vector.h"
#include "platform/timers/CurrentTime.h"
#include "platform/timers/SharedTimer.h"
#include "platform/timers/Timer.h"

namespace WebCore {

namespace {

ThreadTimers* globalTimers = nullptr;

void destroyGlobalTimers(void* timers) {
    delete static_cast<ThreadTimers*>(timers);
    // Clearing the pointer lets a later threadGlobalTimers call build and register a new object.
    globalTimers = nullptr;
}

}  // namespace

ThreadTimers& threadGlobalTimers() {
    if (!globalTimers) {
        globalTimers = new ThreadTimers;
        registerStaticDestructor(globalTimers, destroyGlobalTimers);
    }
    return *globalTimers;
}

ThreadTimers::ThreadTimers() {
    if (isMainThread())
        setSharedTimer(&MainThreadSharedTimer::instance());
}

void ThreadTimers::setSharedTimer(SharedTimer* sharedTimer) {
    // The old timer is unhooked and stopped first, so it no longer calls back here.
    if (m_sharedTimer) {
        m_sharedTimer->setFiredFunction(nullptr);
        m_sharedTimer->stop();
    }
    m_sharedTimer = sharedTimer;
    if (sharedTimer) {
        sharedTimer->setFiredFunction(sharedTimerFiredCallback);
        updateSharedTimer();
    }
}

void ThreadTimers::updateSharedTimer() {
    if (!m_sharedTimer)
        return;
    // During a pass the timer stays stopped; sharedTimerFired sets it again at the end.
    if (m_firing || m_heap.isEmpty())
        m_sharedTimer->stop();
    else
        m_sharedTimer->setFireTime(m_heap.first()->nextFireTime());
}

void ThreadTimers::sharedTimerFiredCallback() { threadGlobalTimers().sharedTimerFired(); }

void ThreadTimers::sharedTimerFired() {
    if (m_firing)
        return;
    m_firing = true;
    double now = WTF::currentTime();

    Vector<TimerBase*> due;
    // Due timers are gathered before any runs, so one rescheduled for a past time waits for the
    // next pass.
    while (!m_heap.isEmpty() && m_heap.first()->nextFireTime() <= now) {
        TimerBase* timer = m_heap.takeFirst();
        timer->m_nextFireTime = 0;
        due.append(timer);
        m_timersReadyToFire.insert(timer);
    }

    for (TimerBase* timer : due) {
        // Stopped, rescheduled or destroyed by an earlier timer of this pass.
        if (!m_timersReadyToFire.count(timer))
            continue;
        double interval = timer->repeatInterval();
        // Set before fired(), so the callback can still change it. Repeats count from now: at 100
        // with interval 2, the next is 102.
        timer->setNextFireTime(interval ? now + interval : 0);
        timer->fired();
    }

    m_timersReadyToFire.clear();
    // Must be cleared before updateSharedTimer, which would otherwise stop the timer.
    m_firing = false;
    updateSharedTimer();
}

}  // namespace WebCore

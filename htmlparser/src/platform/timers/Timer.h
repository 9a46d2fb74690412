// DOM-side timers, ordered by fire time in the process-wide timer heap.
#pragma once

#include <cstdint>

namespace WebCore {

class TimerBase {
public:
    TimerBase() = default;
    TimerBase(const TimerBase&) = delete;
    TimerBase& operator=(const TimerBase&) = delete;
    virtual ~TimerBase();

    void stop();
    bool isActive() const;

    // Seconds since 1970-01-01 UTC; 0 takes the timer out of the heap.
    void setNextFireTime(double nextFireTime);
    double nextFireTime() const { return m_nextFireTime; }
    double repeatInterval() const { return m_repeatInterval; }

protected:
    virtual void fired() = 0;
    // Seconds between firings; 0 for a one-shot timer.
    void setRepeatInterval(double interval) { m_repeatInterval = interval; }

    // Stamped into each timer whose fire time changes; orders equal fire times.
    static uint32_t s_insertionCounter;

private:
    friend class ThreadTimers;
    friend class TimerHeap;

    double m_nextFireTime = 0;
    double m_repeatInterval = 0;
    int m_heapIndex = -1;
    uint32_t m_insertionOrder = 0;
};

template <typename Owner>
class Timer final : public TimerBase {
public:
    using FiredFunction = void (Owner::*)(Timer*);

    Timer(Owner* owner, FiredFunction function) : m_owner(owner), m_function(function) {}

private:
    void fired() override { (m_owner->*m_function)(this); }

    Owner* m_owner;
    FiredFunction m_function;
};

}  // namespace WebCore

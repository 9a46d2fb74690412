// Array-based heap of timers: the first element is the earliest; every move updates the
// timer's heap index.
#pragma once

#include "platform/Vector.h"

#include <cstddef>

namespace WebCore {

class TimerBase;

class TimerHeap {
public:
    TimerHeap() = default;
    TimerHeap(const TimerHeap&) = delete;
    TimerHeap& operator=(const TimerHeap&) = delete;
    // The timers still in the heap are detached (index -1, no fire time).
    ~TimerHeap();

    bool isEmpty() const { return m_timers.isEmpty(); }
    TimerBase* first() const { return m_timers[0]; }

    void insert(TimerBase*);
    void remove(TimerBase*);
    // After the timer's fire time went down / up.
    void decreaseKey(TimerBase*);
    void increaseKey(TimerBase*);
    // Takes the first timer out and returns it.
    TimerBase* takeFirst();

private:
    // True when a fires after b: a later time, or the same time and a later stamp (stamps
    // compared modulo 2^32, so the order survives the counter's wrap-around).
    static bool ranksBehind(const TimerBase* a, const TimerBase* b);
    void place(TimerBase*, size_t index);
    void siftUp(size_t index);
    void siftDown(size_t index, size_t size);
    void popFirstToEnd();
    // Moves the timer to the end of the array, the rest staying a heap.
    void moveToEnd(TimerBase*);
    void dropLast();

    Vector<TimerBase*> m_timers;
};

}  // namespace WebCore

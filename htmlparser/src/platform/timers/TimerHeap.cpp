/*
 * Keeps timers in a binary heap stored in an array, where the children of index i sit at 2i + 1
 * and 2i + 2. Insertion sifts a timer up from the end; removal first brings it to the end, repairs
 * the rest and then drops the last slot. Each timer stores its own index, so a change of key needs
 * no search.
 */
#include "platform/timers/TimerHeap.h"

#include "platform/timers/Timer.h"

#include <limits>

namespace WebCore {

bool TimerHeap::ranksBehind(const TimerBase* a, const TimerBase* b) {
    if (b->m_nextFireTime != a->m_nextFireTime)
        return b->m_nextFireTime < a->m_nextFireTime;
    // Stamp 1 against stamp 0xFFFFFFFE gives 3, so a counts as the later one across the wrap.
    return static_cast<uint32_t>(a->m_insertionOrder - b->m_insertionOrder) < 0x7FFFFFFFu;
}

TimerHeap::~TimerHeap() {
    for (TimerBase* timer : m_timers) {
        timer->m_heapIndex = -1;
        timer->m_nextFireTime = 0;
    }
}

void TimerHeap::place(TimerBase* timer, size_t index) {
    m_timers[index] = timer;
    timer->m_heapIndex = static_cast<int>(index);
}

void TimerHeap::siftUp(size_t index) {
    TimerBase* timer = m_timers[index];
    while (index > 0) {
        size_t parent = (index - 1) / 2;
        TimerBase* above = m_timers[parent];
        if (!ranksBehind(above, timer))
            break;
        place(above, index);
        index = parent;
    }
    place(timer, index);
}

void TimerHeap::siftDown(size_t index, size_t size) {
    TimerBase* timer = m_timers[index];
    for (;;) {
        size_t child = index * 2 + 1;
        if (child >= size)
            break;
        TimerBase* earlier = m_timers[child];
        if (child + 1 < size) {
            TimerBase* right = m_timers[child + 1];
            if (ranksBehind(earlier, right)) {
                earlier = right;
                ++child;
            }
        }
        if (!ranksBehind(timer, earlier))
            break;
        place(earlier, index);
        index = child;
    }
    place(timer, index);
}

void TimerHeap::popFirstToEnd() {
    size_t last = m_timers.size() - 1;
    TimerBase* first = m_timers[0];
    TimerBase* moved = m_timers[last];
    place(first, last);
    if (last > 0) {
        place(moved, 0);
        // The size passed leaves out the last slot, so the timer parked there is not sifted back
        // in.
        siftDown(0, last);
    }
}

void TimerHeap::moveToEnd(TimerBase* timer) {
    double fireTime = timer->m_nextFireTime;
    // Minus infinity ranks ahead of any real fire time, so the sift carries the timer to the root
    // whatever its key; the true time returns once the pop is over.
    timer->m_nextFireTime = -std::numeric_limits<double>::infinity();
    siftUp(static_cast<size_t>(timer->m_heapIndex));
    popFirstToEnd();
    timer->m_nextFireTime = fireTime;
}

void TimerHeap::dropLast() {
    m_timers.last()->m_heapIndex = -1;
    m_timers.removeLast();
}

void TimerHeap::insert(TimerBase* timer) {
    m_timers.append(timer);
    siftUp(m_timers.size() - 1);
}

void TimerHeap::remove(TimerBase* timer) {
    moveToEnd(timer);
    dropLast();
}

void TimerHeap::decreaseKey(TimerBase* timer) { siftUp(static_cast<size_t>(timer->m_heapIndex)); }

void TimerHeap::increaseKey(TimerBase* timer) {
    moveToEnd(timer);
    // The timer now sits last, so its new time can only move it up.
    siftUp(m_timers.size() - 1);
}

TimerBase* TimerHeap::takeFirst() {
    TimerBase* first = m_timers[0];
    popFirstToEnd();
    dropLast();
    return first;
}

}  // namespace WebCore

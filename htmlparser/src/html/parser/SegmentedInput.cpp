/*
 * Joins separate pieces of text into one stream of units. Reading takes pushed-back characters
 * first, then the current segment, then the queued segments in order. The current-character
 * pointer refers either to this object's own pushed slot or into the segment's text, and null
 * means the input is empty. Each change to the front of the stream must therefore refresh that
 * pointer.
 */
#include "html/parser/SegmentedInput.h"

#include <algorithm>

SegmentQueue::SegmentQueue(const SegmentQueue& other)
{
    *this = other;
}

SegmentQueue& SegmentQueue::operator=(const SegmentQueue& other)
{
    if (this == &other)
        return *this;
    clear();
    for (unsigned i = 0; i < other.size(); ++i)
        pushBack(other.at(i));
    return *this;
}

void SegmentQueue::growIfFull()
{
    // The ring counts as full while one slot is still free, because equal start and end mean
    // empty: 16 slots hold 15 segments, and the next push grows the ring to 16 + 4 + 1 = 21.
    // Testing the capacity first also avoids a remainder by zero.
    if (m_capacity && (m_end + 1) % m_capacity != m_start)
        return;
    const unsigned count = size();
    const unsigned grown = std::max(16u, m_capacity + m_capacity / 4 + 1);
    std::unique_ptr<InputSegment[]> slots(new InputSegment[grown]);
    // at() reads through the old start and capacity, so the segments move out before those fields
    // change. They land in order from slot 0.
    for (unsigned i = 0; i < count; ++i)
        slots[i] = std::move(at(i));
    m_slots = std::move(slots);
    m_capacity = grown;
    m_start = 0;
    m_end = count;
}

void SegmentQueue::pushBack(const InputSegment& segment)
{
    growIfFull();
    m_slots[m_end] = segment;
    m_end = (m_end + 1) % m_capacity;
}

void SegmentQueue::pushFront(const InputSegment& segment)
{
    growIfFull();
    // Adding the capacity before taking 1 away keeps the unsigned index from wrapping: start 0
    // with 16 slots becomes 15.
    m_start = (m_start + m_capacity - 1) % m_capacity;
    m_slots[m_start] = segment;
}

// The queue must not be empty.
InputSegment SegmentQueue::takeFront()
{
    InputSegment front = std::move(m_slots[m_start]);
    // Resets the slot so that a segment already taken leaves nothing behind in the ring.
    m_slots[m_start] = InputSegment();
    m_start = (m_start + 1) % m_capacity;
    return front;
}

void SegmentQueue::clear()
{
    while (!isEmpty())
        takeFront();
    m_start = m_end = 0;
}

SegmentedInput::SegmentedInput(const String& text)
{
    m_current.length = static_cast<int>(text.length());
    m_current.position = text.length() ? text.characters() : nullptr;
    m_current.text = text;
    m_currentCharacter = m_current.position;
}

SegmentedInput::SegmentedInput(const SegmentedInput& other)
{
    *this = other;
}

SegmentedInput& SegmentedInput::operator=(const SegmentedInput& other)
{
    if (this == &other)
        return *this;
    m_pushed1 = other.m_pushed1;
    m_pushed2 = other.m_pushed2;
    m_current = other.m_current;
    m_queue = other.m_queue;
    m_hasQueue = other.m_hasQueue;
    // A pointer to the other object's pushed slot would dangle or go stale, so it is redirected to
    // the same slot here. A pointer into segment text can be shared, since the copied segment
    // holds that text.
    if (other.m_currentCharacter == &other.m_pushed1)
        m_currentCharacter = &m_pushed1;
    else if (other.m_currentCharacter == &other.m_pushed2)
        m_currentCharacter = &m_pushed2;
    else
        m_currentCharacter = other.m_currentCharacter;
    return *this;
}

void SegmentedInput::clear()
{
    m_pushed1 = m_pushed2 = 0;
    m_currentCharacter = nullptr;
    m_current.length = 0;
    m_current.position = nullptr;
    m_queue.clear();
    m_hasQueue = false;
}

template <typename Visit>
void SegmentedInput::forEachSegment(Visit visit) const
{
    visit(m_current);
    if (m_hasQueue)
        for (unsigned i = 0; i < m_queue.size(); ++i)
            visit(m_queue.at(i));
}

void SegmentedInput::append(const SegmentedInput& other)
{
    // A copy first: appending an input to itself must see its segments as they were.
    SegmentedInput source(other);
    source.forEachSegment([this](const InputSegment& segment) {
        // Empty segments are left out, because a queued one would later become a current segment
        // with nothing to read.
        if (!segment.length)
            return;
        if (!m_current.length) {
            m_current = segment;
            return;
        }
        m_queue.pushBack(segment);
        m_hasQueue = true;
    });
    updateCurrentCharacter();
}

void SegmentedInput::prepend(const SegmentedInput& other)
{
    SegmentedInput source(other);
    // Segments go in last to first, each pushing the current one back into the queue. With C
    // current and A, B prepended, B displaces C, then A displaces B, and reading gives A, B, C.
    auto put = [this](const InputSegment& segment) {
        if (!segment.length)
            return;
        if (m_current.length) {
            m_queue.pushFront(m_current);
            m_hasQueue = true;
        }
        m_current = segment;
    };
    if (source.m_hasQueue)
        for (unsigned i = source.m_queue.size(); i-- > 0;)
            put(source.m_queue.at(i));
    put(source.m_current);
    updateCurrentCharacter();
}

// Pushed characters are read in the order pushed, and 0 marks a free slot. A second push leaves
// the current character alone, since the first is still in front.
void SegmentedInput::push(Utf16Unit c)
{
    if (!m_pushed1) {
        m_pushed1 = c;
        if (c)
            m_currentCharacter = &m_pushed1;
        return;
    }
    m_pushed2 = c;
}

int SegmentedInput::length() const
{
    int total = (m_pushed1 ? 1 : 0) + (m_pushed2 ? 1 : 0);
    forEachSegment([&total](const InputSegment& segment) { total += segment.length; });
    return total;
}

// Affects only the segments held now; one added later brings its own flag.
void SegmentedInput::stopCountingLines()
{
    m_current.countsLines = false;
    for (unsigned i = 0; i < m_queue.size(); ++i)
        m_queue.at(i).countsLines = false;
}

void SegmentedInput::advanceSlowly(int* lineCounter)
{
    if (m_pushed1) {
        m_pushed1 = m_pushed2;
        m_pushed2 = 0;
    } else if (m_current.position) {
        // A line feed is counted as it is passed, so the test comes before the position moves.
        // Pushed-back characters are not counted.
        if (lineCounter && *m_current.position == '\n' && m_current.countsLines)
            ++*lineCounter;
        ++m_current.position;
        if (!--m_current.length)
            nextSegment();
    }
    updateCurrentCharacter();
}

void SegmentedInput::nextSegment()
{
    if (m_hasQueue && !m_queue.isEmpty()) {
        m_current = m_queue.takeFront();
        m_hasQueue = !m_queue.isEmpty();
        return;
    }
    m_hasQueue = false;
    m_current.length = 0;
    m_current.position = nullptr;
}

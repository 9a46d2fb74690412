// The tokenizer's source: counted UTF-16 segments read one unit at a time, growing at the end as
// source is written and at the front when a script's text must come first, with room for two
// pushed-back characters in front of the current one.
#pragma once

#include <memory>

#include "platform/String.h"

struct InputSegment {
    int length = 0;                        // units left, the current one included
    const Utf16Unit* position = nullptr;   // the current unit; null when empty
    String text;                           // holds the units alive
    bool countsLines = true;
};

// A ring of segments with one slot always free.
class SegmentQueue {
public:
    SegmentQueue() = default;
    SegmentQueue(const SegmentQueue&);
    SegmentQueue& operator=(const SegmentQueue&);

    bool isEmpty() const { return m_start == m_end; }
    unsigned size() const { return m_capacity ? (m_end + m_capacity - m_start) % m_capacity : 0; }
    unsigned capacity() const { return m_capacity; }
    InputSegment& at(unsigned index) { return m_slots[(m_start + index) % m_capacity]; }
    const InputSegment& at(unsigned index) const { return m_slots[(m_start + index) % m_capacity]; }
    void pushBack(const InputSegment&);
    void pushFront(const InputSegment&);
    InputSegment takeFront();
    void clear();

private:
    void growIfFull();

    std::unique_ptr<InputSegment[]> m_slots;
    unsigned m_capacity = 0;
    unsigned m_start = 0;
    unsigned m_end = 0;
};

class SegmentedInput {
public:
    SegmentedInput() = default;
    explicit SegmentedInput(const String&);
    SegmentedInput(const SegmentedInput&);
    SegmentedInput& operator=(const SegmentedInput&);

    void clear();
    void append(const SegmentedInput&);
    void prepend(const SegmentedInput&);
    void push(Utf16Unit);
    int length() const;
    bool isEmpty() const { return !m_currentCharacter; }
    Utf16Unit operator*() const { return *m_currentCharacter; }
    bool hasPushedCharacter() const { return m_pushed1; }
    void stopCountingLines();

    void advance()
    {
        if (!m_pushed1 && m_current.length > 1) {
            --m_current.length;
            m_currentCharacter = ++m_current.position;
            return;
        }
        advanceSlowly(nullptr);
    }
    void advance(int& lineCounter)
    {
        if (!m_pushed1 && m_current.length > 1) {
            lineCounter += *m_current.position == '\n' && m_current.countsLines;
            --m_current.length;
            m_currentCharacter = ++m_current.position;
            return;
        }
        advanceSlowly(&lineCounter);
    }
    // For a current character known not to be LF.
    void advanceOnSameLine() { advance(); }

    bool currentSegmentCountsLines() const { return m_current.countsLines; }
    // Index of the position in its segment's text; -1 without a position.
    int positionInSegment() const
    {
        return m_current.position ? static_cast<int>(m_current.position - m_current.text.characters()) : -1;
    }
    // Units left in the current segment from the position (pushed characters not included).
    int unitsLeftInSegment() const { return m_current.position ? m_current.length : 0; }
    const Utf16Unit* segmentPosition() const { return m_current.position; }

private:
    void advanceSlowly(int* lineCounter);
    void nextSegment();
    void updateCurrentCharacter() { m_currentCharacter = m_pushed1 ? &m_pushed1 : m_current.position; }
    template <typename Visit>
    void forEachSegment(Visit) const;

    Utf16Unit m_pushed1 = 0;
    Utf16Unit m_pushed2 = 0;
    InputSegment m_current;
    const Utf16Unit* m_currentCharacter = nullptr;
    SegmentQueue m_queue;
    bool m_hasQueue = false;
};

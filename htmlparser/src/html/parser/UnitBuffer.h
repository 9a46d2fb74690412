// A growable run of UTF-16 units on the heap: the tokenizer's token and raw-text buffers.
#pragma once

#include <cstddef>

#include "platform/UnicodeTypes.h"

class UnitBuffer {
public:
    static constexpr size_t maxCapacity = 0x3FFFFFFF;

    UnitBuffer() = default;
    UnitBuffer(const UnitBuffer&) = delete;
    UnitBuffer& operator=(const UnitBuffer&) = delete;
    ~UnitBuffer() { release(); }

    // Makes a buffer of |capacity| units; false when the heap has no room.
    bool allocate(size_t capacity);
    void release();
    bool exists() const { return m_units; }

    // Makes room for |count| more units after the length, growing by max(count, capacity);
    // false when that would pass maxCapacity or the heap refuses.
    bool reserve(size_t count)
    {
        return m_capacity - m_length >= count || grow(count);
    }
    // Callers reserve first.
    void append(Utf16Unit unit) { m_units[m_length++] = unit; }

    Utf16Unit* data() const { return m_units; }
    size_t length() const { return m_length; }
    void setLength(size_t length) { m_length = length; }
    size_t capacity() const { return m_capacity; }
    Utf16Unit operator[](size_t index) const { return m_units[index]; }

private:
    bool grow(size_t count);

    Utf16Unit* m_units = nullptr;
    size_t m_capacity = 0;
    size_t m_length = 0;
};

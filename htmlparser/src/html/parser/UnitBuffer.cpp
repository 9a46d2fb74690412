/*
 * Allocates, grows and frees the buffer, changing its pointer and capacity together.
 */
#include "html/parser/UnitBuffer.h"

#include <algorithm>

#include "platform/HeapAllocation.h"

bool UnitBuffer::allocate(size_t capacity)
{
    release();
    m_units = static_cast<Utf16Unit*>(heapMalloc(capacity * sizeof(Utf16Unit)));
    if (!m_units)
        return false;
    m_capacity = capacity;
    return true;
}

void UnitBuffer::release()
{
    heapFree(m_units);
    m_units = nullptr;
    m_capacity = m_length = 0;
}

bool UnitBuffer::grow(size_t count)
{
    // At least doubles: capacity 100 becomes 200 for 10 more units, and 400 for 300 more.
    const size_t grown = m_capacity + std::max(count, m_capacity);
    if (grown > maxCapacity)
        return false;
    auto* units = static_cast<Utf16Unit*>(heapRealloc(m_units, grown * sizeof(Utf16Unit)));
    if (!units)
        return false;
    // Replaced only after success, so a refusal leaves the old pointer and capacity in place.
    m_units = units;
    m_capacity = grown;
    return true;
}

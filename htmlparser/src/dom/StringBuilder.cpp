#include "dom/StringBuilder.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/HeapAllocation.h"

namespace {

// A long piece is copied in steps of this many units, with a question to the work interruption
// between two steps.
constexpr size_t kUnitsPerQuestion = size_t(1) << 20;
constexpr size_t kSmallestBlock = 16;

}  // namespace

StringBuilder::~StringBuilder()
{
    releaseBlock();
}

void StringBuilder::append(const String& piece)
{
    if (piece.isNull() || m_stopped)
        return;
    m_started = true;
    if (piece.isEmpty())
        return;
    if (m_poll.stop()) {
        stop();
        return;
    }
    if (!m_length) {
        m_first = piece;
        m_length = piece.length();
        return;
    }
    appendUnits(piece.characters(), piece.length());
}

void StringBuilder::append(char character)
{
    if (m_stopped)
        return;
    m_started = true;
    const Utf16Unit unit = static_cast<unsigned char>(character);
    appendUnits(&unit, 1);
}

void StringBuilder::reserveMore(uint64_t units)
{
    if (m_stopped)
        return;
    if (units > StringData::kMaxLength - m_length) {
        stop();
        return;
    }
    m_reserved = std::max(m_reserved, m_length + static_cast<size_t>(units));
}

void StringBuilder::appendUnits(const Utf16Unit* units, size_t count)
{
    if (!makeRoom(count))
        return;
    while (count) {
        const size_t step = std::min(count, kUnitsPerQuestion);
        std::memcpy(m_block + m_length, units, step * sizeof(Utf16Unit));
        m_length += step;
        units += step;
        count -= step;
        if (count && WorkInterruption::requested()) {
            stop();
            return;
        }
    }
}

// Past the largest string the build stops at once. A block the budget refuses also stops it and
// ends the running script, which cannot have its text; one the heap refuses, even at just the
// units needed, stops it and is a std::bad_alloc.
bool StringBuilder::makeRoom(size_t count)
{
    if (count > StringData::kMaxLength - m_length) {
        stop();
        return false;
    }
    const size_t needed = m_length + count;
    if (m_block && needed <= m_capacity)
        return true;
    const size_t wanted =
        std::min(std::max({ needed, m_reserved, m_capacity + m_capacity / 2, kSmallestBlock }), StringData::kMaxLength);
    Growth growth = resizeBlock(wanted);
    if (growth != Growth::made && wanted > needed)
        growth = resizeBlock(needed);
    if (growth == Growth::made)
        return true;
    stop();
    if (growth == Growth::refusedByHeap)
        throw std::bad_alloc();
    NativeMemoryBudget::reportExhausted();
    return false;
}

StringBuilder::Growth StringBuilder::resizeBlock(size_t capacity)
{
    const uint64_t addedBytes = uint64_t(capacity - m_capacity) * sizeof(Utf16Unit);
    if (!m_share.grow(addedBytes))
        return Growth::refusedByBudget;
    auto* block = static_cast<Utf16Unit*>(heapRealloc(m_block, capacity * sizeof(Utf16Unit)));
    if (!block) {
        m_share.shrink(addedBytes);
        return Growth::refusedByHeap;
    }
    const bool first = !m_block;
    m_block = block;
    m_capacity = capacity;
    if (first && !m_first.isNull()) {
        std::memcpy(m_block, m_first.characters(), m_first.length() * sizeof(Utf16Unit));
        m_first = String();
    }
    return Growth::made;
}

void StringBuilder::stop()
{
    m_stopped = true;
    releaseBlock();
    m_first = String();
    m_length = 0;
}

void StringBuilder::releaseBlock()
{
    heapFree(m_block);
    m_block = nullptr;
    m_capacity = 0;
    m_share.giveBackAll();
}

String StringBuilder::toString()
{
    StringBuffer buffer;
    String text;
    if (m_started && !m_stopped && m_block) {
        // The body takes the block without its spare room.
        if (m_capacity > m_length) {
            if (void* fitted = heapRealloc(m_block, m_length * sizeof(Utf16Unit)))
                m_block = static_cast<Utf16Unit*>(fitted);
        }
        buffer.characters = m_block;
        buffer.length = static_cast<unsigned>(m_length);
        m_block = nullptr;
    } else if (m_started && !m_stopped) {
        text = m_first.isNull() ? String("") : m_first;
    }
    // The builder is empty before the body is made, even when the heap refuses the body: the
    // buffer keeps the block then, and frees it. The body counts the block from here on.
    restart();
    return buffer.characters ? String::adopt(buffer) : text;
}

void StringBuilder::restart()
{
    releaseBlock();
    m_first = String();
    m_length = 0;
    m_reserved = 0;
    m_started = false;
    m_stopped = false;
    m_poll = WorkInterruption::Poll();
}

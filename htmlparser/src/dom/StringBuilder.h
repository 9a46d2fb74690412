// Collects a string from pieces; yields the null string while nothing has been appended. The first
// piece is kept as it is, so that a string of one piece shares its body; more pieces are copied
// once, into one block that becomes the string's body, counted in the native memory budget while
// it is built. A build stops, and yields the null string, once it would pass the largest string,
// once the budget refuses its block (the running script is then ended), or once the running
// script's termination was requested. A block or body the heap refuses is a std::bad_alloc, as for
// every body.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/NativeMemoryBudget.h"
#include "platform/String.h"
#include "platform/WorkInterruption.h"

class StringBuilder {
public:
    StringBuilder() = default;
    ~StringBuilder();
    StringBuilder(const StringBuilder&) = delete;
    StringBuilder& operator=(const StringBuilder&) = delete;

    void append(const String&);
    void append(char character);
    // For a caller that measured what it will append: the block, once one is needed, takes that
    // many more units at once. A total past the largest string stops the build here.
    void reserveMore(uint64_t units);
    // The text built; the builder is left empty.
    String toString();
    size_t length() const { return m_length; }
    bool stopped() const { return m_stopped; }

private:
    void appendUnits(const Utf16Unit* units, size_t count);
    enum class Growth { made, refusedByBudget, refusedByHeap };
    bool makeRoom(size_t count);
    Growth resizeBlock(size_t capacity);
    void stop();
    void releaseBlock();
    void restart();

    String m_first;
    Utf16Unit* m_block = nullptr;
    size_t m_capacity = 0;
    size_t m_length = 0;
    size_t m_reserved = 0;
    bool m_started = false;
    bool m_stopped = false;
    NativeMemoryBudget::Share m_share;
    WorkInterruption::Poll m_poll;
};

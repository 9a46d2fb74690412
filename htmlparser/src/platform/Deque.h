// Ring buffer {start, end, buffer, capacity} of plain entries that are only ever appended. One slot
// stays unused, so start == end means empty; a capacity of 0 counts as full. Since nothing takes
// entries off, start stays 0 and the used part never wraps. A block the heap refuses is a
// std::bad_alloc, the queue left as it was.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

#include "os/fatal_error.h"
#include "platform/HeapAllocation.h"

template <typename T>
class Deque {
    static_assert(std::is_trivially_copyable<T>::value, "Deque holds plain entries");

public:
    Deque() = default;
    ~Deque() { heapFree(buffer_); }
    Deque(const Deque&) = delete;
    Deque& operator=(const Deque&) = delete;

    size_t size() const { return end_ - start_; }
    bool isEmpty() const { return start_ == end_; }
    size_t capacity() const { return capacity_; }
    const T& at(size_t index) const { return buffer_[start_ + index]; }

    void append(const T& entry) {
        if (isFull())
            expandCapacity();
        buffer_[end_] = entry;
        end_ = end_ == capacity_ - 1 ? 0 : end_ + 1;
    }

private:
    static constexpr size_t kMaximumCapacity = (size_t(1) << 60) - 1;

    bool isFull() const {
        return capacity_ == 0 || start_ == end_ + 1 || (start_ == 0 && end_ == capacity_ - 1);
    }

    // The larger of 16 and capacity + capacity / 4 + 1, entries kept in order.
    void expandCapacity() {
        size_t grown = capacity_ + capacity_ / 4 + 1;
        size_t newCapacity = grown > 16 ? grown : 16;
        if (newCapacity > kMaximumCapacity)
            OS::fatalError("queue capacity overflow");
        T* newBuffer = static_cast<T*>(heapMalloc(newCapacity * sizeof(T)));
        if (!newBuffer)
            throw std::bad_alloc();
        if (end_ > start_)
            std::memcpy(newBuffer + start_, buffer_ + start_, (end_ - start_) * sizeof(T));
        heapFree(buffer_);
        buffer_ = newBuffer;
        capacity_ = newCapacity;
    }

    size_t start_ = 0;
    size_t end_ = 0;
    T* buffer_ = nullptr;
    size_t capacity_ = 0;
};

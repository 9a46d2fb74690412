// Double-ended ring buffer {start, end, buffer, capacity} of trivially copyable entries. One slot
// stays unused, so start == end means empty; a capacity of 0 counts as full.
#pragma once

#include <cstddef>
#include <cstring>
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

    size_t size() const { return end_ >= start_ ? end_ - start_ : capacity_ - start_ + end_; }
    bool isEmpty() const { return start_ == end_; }
    size_t capacity() const { return capacity_; }
    // The entry at a position counted from the front.
    const T& at(size_t index) const {
        size_t slot = start_ + index;
        return buffer_[slot >= capacity_ ? slot - capacity_ : slot];
    }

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

    void expandCapacity() {
        size_t grown = capacity_ + capacity_ / 4 + 1;
        size_t newCapacity = grown > 16 ? grown : 16;
        if (newCapacity > kMaximumCapacity)
            OS::fatalError("queue capacity overflow");
        T* newBuffer = static_cast<T*>(heapMalloc(newCapacity * sizeof(T)));
        if (!newBuffer)
            OS::fatalError("out of memory growing a queue");
        if (start_ <= end_) {
            std::memcpy(newBuffer + start_, buffer_ + start_, (end_ - start_) * sizeof(T));
        } else {
            // The used part wraps: the front part moves to the end of the new buffer.
            size_t frontCount = capacity_ - start_;
            size_t newStart = newCapacity - frontCount;
            std::memcpy(newBuffer, buffer_, end_ * sizeof(T));
            std::memcpy(newBuffer + newStart, buffer_ + start_, frontCount * sizeof(T));
            start_ = newStart;
        }
        heapFree(buffer_);
        buffer_ = newBuffer;
        capacity_ = newCapacity;
    }

    size_t start_ = 0;
    size_t end_ = 0;
    T* buffer_ = nullptr;
    size_t capacity_ = 0;
};

// Growable array {size, block, capacity}, optionally with an inline buffer of `inlineCapacity`
// elements behind the header. Growing takes the largest of the requested size, 16 and
// capacity + capacity / 4 + 1. Blocks come from the process heap; a block it refuses is a
// std::bad_alloc, the vector left as it was.
#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/HeapAllocation.h"

// Slots below size_ hold live objects and those up to capacity_ are raw storage, hence the
// placement new and explicit destructor calls. buffer_ is either the inline buffer or a heap block
// owned by this vector. Element access checks no index.
template <typename T, size_t inlineCapacity = 0>
class Vector {
public:
    Vector() = default;
    explicit Vector(size_t size) { grow(size); }
    Vector(std::initializer_list<T> values) {
        reserveCapacity(values.size());
        for (const T& value : values)
            uncheckedAppend(value);
    }
    Vector(const Vector& other) { appendRange(other.begin(), other.end()); }
    Vector(Vector&& other) noexcept { takeFrom(other); }
    ~Vector() {
        clear();
        releaseBlock();
    }

    Vector& operator=(const Vector& other) {
        // Self-assignment must be caught, as clear() would destroy the source.
        if (this != &other) {
            clear();
            appendRange(other.begin(), other.end());
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            // takeFrom overwrites buffer_, so the old block has to be freed before.
            releaseBlock();
            takeFrom(other);
        }
        return *this;
    }

    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    bool isEmpty() const { return size_ == 0; }
    T* data() { return buffer_; }
    const T* data() const { return buffer_; }
    T* begin() { return buffer_; }
    T* end() { return buffer_ + size_; }
    const T* begin() const { return buffer_; }
    const T* end() const { return buffer_ + size_; }
    T& operator[](size_t index) { return buffer_[index]; }
    const T& operator[](size_t index) const { return buffer_[index]; }
    T& at(size_t index) { return buffer_[index]; }
    const T& at(size_t index) const { return buffer_[index]; }
    T& first() { return buffer_[0]; }
    T& last() { return buffer_[size_ - 1]; }
    const T& last() const { return buffer_[size_ - 1]; }

    void append(const T& value) {
        if (size_ == capacity_) {
            T copy(value);  // value may live in this vector's block
            expandCapacity(size_ + 1);
            new (buffer_ + size_) T(std::move(copy));
        } else {
            new (buffer_ + size_) T(value);
        }
        ++size_;
    }
    void append(T&& value) {
        if (size_ == capacity_) {
            // As in the copying append, value may lie in the block that growing frees.
            T moved(std::move(value));
            expandCapacity(size_ + 1);
            new (buffer_ + size_) T(std::move(moved));
        } else {
            new (buffer_ + size_) T(std::move(value));
        }
        ++size_;
    }
    // values must not point into this vector: growing would free them before they are read.
    void append(const T* values, size_t count) { appendRange(values, values + count); }
    // The caller must have reserved the room; nothing here checks capacity.
    void uncheckedAppend(const T& value) { new (buffer_ + size_++) T(value); }

    // position may be at most size_, which appends. The copy is taken first because both growing
    // and shifting can move value.
    void insert(size_t position, const T& value) {
        T copy(value);
        if (size_ == capacity_)
            expandCapacity(size_ + 1);
        // With 4 elements and position 1, elements 1 to 3 move to 2 to 4 and slot 1 becomes raw
        // storage for the copy.
        moveElements(buffer_ + position + 1, buffer_ + position, size_ - position);
        new (buffer_ + position) T(std::move(copy));
        ++size_;
    }
    void remove(size_t position) {
        // Destroyed first, because moveElements constructs into its target slots. position must be
        // below size_.
        buffer_[position].~T();
        moveElements(buffer_ + position, buffer_ + position + 1, size_ - position - 1);
        --size_;
    }
    // Needs a non-empty vector, otherwise size_ wraps around.
    void removeLast() { buffer_[--size_].~T(); }

    // Default-constructs elements up to newSize (never shrinks).
    void grow(size_t newSize) {
        if (newSize <= size_)
            return;
        if (newSize > capacity_)
            expandCapacity(newSize);
        // T() value-initialises, so numbers, characters and pointers start as zero.
        for (size_t i = size_; i < newSize; ++i)
            new (buffer_ + i) T();
        size_ = newSize;
    }
    // Destroys the elements from newSize on (never grows).
    void shrink(size_t newSize) {
        while (size_ > newSize)
            buffer_[--size_].~T();
    }
    void resize(size_t newSize) {
        if (newSize < size_)
            shrink(newSize);
        else
            grow(newSize);
    }
    // Keeps the capacity for reuse.
    void clear() { shrink(0); }

    // Makes room for at least newCapacity elements; the growth rule applies only to expansion.
    void reserveCapacity(size_t newCapacity) {
        if (newCapacity > capacity_)
            reallocate(newCapacity);
    }
    // As reserveCapacity, but reports a full heap by returning false instead of ending the process.
    bool tryReserveCapacity(size_t newCapacity) {
        return newCapacity <= capacity_ || tryReallocate(newCapacity);
    }
    // An empty vector without inline buffer starts at 16; the next append beyond that gives 16 + 4
    // + 1 = 21. Growing in proportion keeps repeated appends cheap.
    void expandCapacity(size_t requested) {
        size_t grown = capacity_ + capacity_ / 4 + 1;
        size_t target = requested > 16 ? requested : 16;
        reserveCapacity(target > grown ? target : grown);
    }

    // Hands the heap block to the caller (who frees it with heapFree) and leaves the vector empty
    // with no block. Null when the elements lie in the inline buffer or there is no block.
    T* releaseBuffer() {
        if (buffer_ == inlineBuffer())
            return nullptr;
        T* block = buffer_;
        buffer_ = inlineBuffer();
        // The elements are not destroyed; they go to the caller alive along with the block.
        size_ = 0;
        capacity_ = inlineCapacity;
        return block;
    }

private:
    // Null without inline capacity, so comparing buffer_ with this also recognises a vector that
    // has no block.
    T* inlineBuffer() { return inlineCapacity ? reinterpret_cast<T*>(inlineStorage_) : nullptr; }

    // Grows at most once, for the whole range.
    template <typename Iterator>
    void appendRange(Iterator from, Iterator to) {
        size_t count = static_cast<size_t>(to - from);
        if (size_ + count > capacity_)
            expandCapacity(size_ + count);
        for (; from != to; ++from)
            new (buffer_ + size_++) T(*from);
    }

    // Moves elements into raw slots and leaves the source slots raw. The ranges may overlap, as
    // they do in insert and remove.
    static void moveElements(T* to, T* from, size_t count) {
        if constexpr (std::is_trivially_copyable<T>::value) {
            // With no elements the pointers may be null, which memmove does not allow even for
            // zero bytes.
            if (count)
                std::memmove(static_cast<void*>(to), static_cast<const void*>(from), count * sizeof(T));
        } else if (to < from) {
            // Moving down goes from the front, so each target slot has already been vacated or was
            // raw.
            for (size_t i = 0; i < count; ++i) {
                new (to + i) T(std::move(from[i]));
                from[i].~T();
            }
        } else {
            // Moving up goes from the back for the same reason.
            for (size_t i = count; i-- > 0;) {
                new (to + i) T(std::move(from[i]));
                from[i].~T();
            }
        }
    }

    void reallocate(size_t newCapacity) {
        if (!tryReallocate(newCapacity))
            throw std::bad_alloc();
    }
    bool tryReallocate(size_t newCapacity) {
        // Refuses a count whose size in bytes would wrap around and allocate too little.
        if (newCapacity > static_cast<size_t>(-1) / sizeof(T))
            return false;
        T* block = static_cast<T*>(heapMalloc(newCapacity * sizeof(T)));
        if (!block)
            return false;
        // Nothing has changed up to here, so a refused block leaves the vector intact.
        // releaseBlock resets buffer_ and capacity_, so the new values are set after it.
        moveElements(block, buffer_, size_);
        releaseBlock();
        buffer_ = block;
        capacity_ = newCapacity;
        return true;
    }
    // Destroys no elements: they must have been cleared or moved out before.
    void releaseBlock() {
        if (buffer_ != inlineBuffer())
            heapFree(buffer_);
        buffer_ = inlineBuffer();
        capacity_ = inlineCapacity;
    }
    // Expects this vector to be empty and on its inline buffer, since a block held here would be
    // lost.
    void takeFrom(Vector& other) {
        // Inline elements live inside the other object, so they are moved one by one; they fit
        // because both have the same inline capacity. A heap block just changes owner.
        if (inlineCapacity && other.buffer_ == other.inlineBuffer()) {
            moveElements(buffer_, other.buffer_, other.size_);
            size_ = other.size_;
            other.size_ = 0;
            return;
        }
        buffer_ = other.buffer_;
        size_ = other.size_;
        capacity_ = other.capacity_;
        other.buffer_ = other.inlineBuffer();
        other.size_ = 0;
        other.capacity_ = inlineCapacity;
    }

    size_t size_ = 0;
    T* buffer_ = inlineBuffer();
    size_t capacity_ = inlineCapacity;
    // At least one byte, as an array of size zero is not allowed.
    alignas(T) unsigned char inlineStorage_[inlineCapacity ? inlineCapacity * sizeof(T) : 1];
};

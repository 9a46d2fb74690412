/*
 * Manages byte blocks shared by reference count. A buffer and its Vector storage are separate
 * allocations, both released by the last deref. Handles are filled through newUninitialized, which
 * reserves one byte more than the length and writes the NUL before the caller copies its bytes in.
 */
#include "platform/NarrowString.h"

#include <cstdint>
#include <cstring>
#include <new>

NarrowStringBuffer* NarrowStringBuffer::create(unsigned size) {
    void* block = heapMalloc(sizeof(NarrowStringBuffer));
    if (!block)
        throw std::bad_alloc();
    NarrowStringBuffer* buffer = new (block) NarrowStringBuffer();
    if (!buffer->bytes_.tryReserveCapacity(size)) {
        // The count is still 1, so this destroys the buffer object and frees its block.
        buffer->deref();
        throw std::bad_alloc();
    }
    buffer->bytes_.grow(size);
    return buffer;
}

void NarrowStringBuffer::deref() {
    if (refCount_ > 1) {
        --refCount_;
        return;
    }
    this->~NarrowStringBuffer();
    heapFree(this);
}

NarrowString::NarrowString(const char* bytes) {
    init(bytes, static_cast<unsigned>(std::strlen(bytes)));
}

NarrowString::NarrowString(const char* bytes, unsigned length) {
    init(bytes, length);
}

NarrowString& NarrowString::operator=(const NarrowString& other) {
    // Referenced before setBuffer releases the old buffer, so self-assignment cannot free the one
    // being kept.
    if (other.buffer_)
        other.buffer_->ref();
    setBuffer(other.buffer_);
    return *this;
}

NarrowString& NarrowString::operator=(NarrowString&& other) noexcept {
    if (this != &other) {
        NarrowStringBuffer* taken = other.buffer_;
        other.buffer_ = nullptr;
        setBuffer(taken);
    }
    return *this;
}

void NarrowString::setBuffer(NarrowStringBuffer* buffer) {
    NarrowStringBuffer* old = buffer_;
    // The new buffer is in place before the old one is released.
    buffer_ = buffer;
    if (old)
        old->deref();
}

NarrowString NarrowString::newUninitialized(unsigned length, char*& characters) {
    NarrowString result;
    characters = nullptr;
    // For this length, length + 1 would wrap to 0 and leave no room for the NUL.
    if (length == UINT32_MAX)
        return result;
    result.setBuffer(NarrowStringBuffer::create(length + 1));
    characters = result.buffer_->data();
    characters[length] = '\0';
    return result;
}

void NarrowString::init(const char* bytes, unsigned length) {
    if (!bytes)
        return;
    char* characters;
    *this = newUninitialized(length, characters);
    if (characters)
        std::memcpy(characters, bytes, length);
}

// NarrowString: a handle to a reference-counted block of bytes that always ends with a NUL byte,
// or null. The bytes are not interpreted. Used by one thread at a time.
#pragma once

#include "platform/Vector.h"

class NarrowStringBuffer {
public:
    // Count 1, an uninitialised block of size bytes; a std::bad_alloc when the heap refuses it.
    static NarrowStringBuffer* create(unsigned size);
    void ref() { ++refCount_; }
    void deref();
    int refCount() const { return refCount_; }
    char* data() { return bytes_.data(); }
    unsigned size() const { return static_cast<unsigned>(bytes_.size()); }

private:
    NarrowStringBuffer() = default;
    int refCount_ = 1;
    Vector<char> bytes_;
};

class NarrowString {
public:
    NarrowString() = default;
    explicit NarrowString(const char* bytes);  // NUL-terminated, never null
    NarrowString(const char* bytes, unsigned length);  // null bytes give the null NarrowString
    NarrowString(const NarrowString& other) : buffer_(other.buffer_) {
        if (buffer_)
            buffer_->ref();
    }
    NarrowString(NarrowString&& other) noexcept : buffer_(other.buffer_) { other.buffer_ = nullptr; }
    ~NarrowString() {
        if (buffer_)
            buffer_->deref();
    }
    NarrowString& operator=(const NarrowString& other);
    // Takes the other's buffer (leaving it null) and releases the one held before.
    NarrowString& operator=(NarrowString&& other) noexcept;

    // count bytes with the NUL already at index count; characters receives the first byte (null,
    // and the result null, for a length past the largest block). A std::bad_alloc when the heap
    // refuses the block.
    static NarrowString newUninitialized(unsigned length, char*& characters);

    bool isNull() const { return !buffer_; }
    const char* data() const { return buffer_ ? buffer_->data() : nullptr; }
    unsigned length() const { return buffer_ ? buffer_->size() - 1 : 0; }
    NarrowStringBuffer* buffer() const { return buffer_; }

private:
    void init(const char* bytes, unsigned length);
    void setBuffer(NarrowStringBuffer* buffer);

    NarrowStringBuffer* buffer_ = nullptr;
};

// Reference-counted block of bytes in one allocation with its header, counted in the native memory
// budget; the bytes are left as allocated, or zero-filled.
#pragma once

#include "platform/CountedPtr.h"
#include "platform/NativeMemoryBudget.h"

#include <cstdint>
#include <utility>

namespace WTF {

class CountedByteArray {
public:
    // Null when the budget refuses the bytes or the heap has no room.
    static CountedPtr<CountedByteArray> create(uint64_t size);
    static CountedPtr<CountedByteArray> createZeroed(uint64_t size);

    CountedByteArray(const CountedByteArray&) = delete;
    CountedByteArray& operator=(const CountedByteArray&) = delete;

    void ref() { ++m_refCount; }
    void deref();

    uint64_t size() const { return m_size; }
    unsigned char* data() { return reinterpret_cast<unsigned char*>(this + 1); }

private:
    static CountedPtr<CountedByteArray> createIn(void* (*allocate)(size_t), uint64_t size);
    CountedByteArray(uint64_t size, NativeMemoryBudget::Share share) : m_size(size), m_share(std::move(share)) {}
    ~CountedByteArray() = default;

    int m_refCount = 1;
    uint64_t m_size;
    NativeMemoryBudget::Share m_share;
};

}  // namespace WTF

using WTF::CountedByteArray;

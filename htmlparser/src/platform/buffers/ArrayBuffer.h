// Reference-counted block of bytes behind script array buffers, typed arrays and data views.
#pragma once

#include "platform/CountedPtr.h"
#include "platform/NativeMemoryBudget.h"

#include <utility>

namespace WTF {

class ArrayBufferView;

// Told how many bytes a buffer gives back when it frees its memory.
class ArrayBufferDeallocationObserver {
public:
    virtual void memoryReleased(unsigned byteLength) = 0;

protected:
    ~ArrayBufferDeallocationObserver() = default;
};

class ArrayBuffer {
public:
    enum InitializationPolicy { ZeroInitialize = 0, DontInitialize = 1 };

    // count × elementSize zero-filled bytes, counted in the native memory budget; null when the
    // product overflows 32 bits, when the budget refuses the bytes or on allocation failure.
    static CountedPtr<ArrayBuffer> create(unsigned count, unsigned elementSize);
    static CountedPtr<ArrayBuffer> createWithPolicy(unsigned count, unsigned elementSize, int policy);
    // A copy of the bytes; null on allocation failure.
    static CountedPtr<ArrayBuffer> create(const void* source, unsigned byteLength);

    ArrayBuffer(const ArrayBuffer&) = delete;
    ArrayBuffer& operator=(const ArrayBuffer&) = delete;

    void ref() { ++m_refCount; }
    void deref();
    int refCount() const { return m_refCount; }

    void* data() const { return m_data; }
    unsigned byteLength() const { return m_byteLength; }

    // A copy of [begin, end); negative indices count from the end, both are clamped.
    CountedPtr<ArrayBuffer> slice(int begin, int end) const;
    CountedPtr<ArrayBuffer> slice(int begin) const;

    void setDeallocationObserver(ArrayBufferDeallocationObserver* observer) { m_observer = observer; }
    ArrayBufferDeallocationObserver* deallocationObserver() const { return m_observer; }

    // The attached views, newest first (ArrayBufferView::nextView).
    ArrayBufferView* firstView() const { return m_firstView; }
    void addView(ArrayBufferView*);
    void removeView(ArrayBufferView*);

private:
    ArrayBuffer(void* data, unsigned byteLength, NativeMemoryBudget::Share share)
        : m_data(data), m_byteLength(byteLength), m_share(std::move(share)) {}
    ~ArrayBuffer() = default;

    unsigned clampIndex(int index) const;
    CountedPtr<ArrayBuffer> copyRange(unsigned begin, unsigned end) const;

    int m_refCount = 1;
    void* m_data;
    unsigned m_byteLength;
    NativeMemoryBudget::Share m_share;
    ArrayBufferDeallocationObserver* m_observer = nullptr;
    ArrayBufferView* m_firstView = nullptr;
};

}  // namespace WTF

using WTF::ArrayBuffer;
using WTF::ArrayBufferDeallocationObserver;

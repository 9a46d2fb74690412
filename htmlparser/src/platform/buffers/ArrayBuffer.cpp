/*
 * Creates, copies and frees the byte blocks behind the views. Every creation path, slices
 * included, ends in createWithPolicy(), which takes the bytes from the native memory budget before
 * it allocates them. Views link themselves into a list threaded through their own pointers; the
 * list holds no references, so a view has to be removed before it dies. The last deref() tells the
 * observer, then frees the block and the object.
 */
#include "platform/buffers/ArrayBuffer.h"

#include "platform/HeapAllocation.h"
#include "platform/buffers/ArrayBufferView.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace WTF {

CountedPtr<ArrayBuffer> ArrayBuffer::create(unsigned count, unsigned elementSize) {
    return createWithPolicy(count, elementSize, ZeroInitialize);
}

CountedPtr<ArrayBuffer> ArrayBuffer::createWithPolicy(unsigned count, unsigned elementSize, int policy) {
    // The product wraps at 32 bits and dividing it back reveals that: count 0x40000001 with
    // elementSize 4 wraps to 4, and 4 / 0x40000001 is 0, not 4. A count of 0 skips the division.
    unsigned byteLength = count * elementSize;
    if (count && byteLength / count != elementSize)
        return nullptr;
    // An empty buffer still gets a block of its own, so that its data is never null.
    size_t blockBytes = byteLength ? byteLength : 1;
    NativeMemoryBudget::Share share;
    if (!share.grow(blockBytes))
        return nullptr;
    // With a policy other than ZeroInitialize the bytes hold whatever the heap left there.
    void* data = policy == ZeroInitialize ? heapCalloc(blockBytes, 1) : heapMalloc(blockBytes);
    if (!data)
        return nullptr;
    ArrayBuffer* buffer = new (std::nothrow) ArrayBuffer(data, byteLength, std::move(share));
    if (!buffer) {
        // The block belongs to the buffer only once that is constructed, so it is freed by hand
        // here.
        heapFree(data);
        return nullptr;
    }
    return adoptRef(buffer);
}

CountedPtr<ArrayBuffer> ArrayBuffer::create(const void* source, unsigned byteLength) {
    CountedPtr<ArrayBuffer> buffer = create(byteLength, 1);
    if (buffer && byteLength)
        std::memcpy(buffer->m_data, source, byteLength);
    return buffer;
}

void ArrayBuffer::deref() {
    if (m_refCount != 1) {
        --m_refCount;
        return;
    }
    if (m_observer)
        m_observer->memoryReleased(m_byteLength);
    heapFree(m_data);
    delete this;
}

unsigned ArrayBuffer::clampIndex(int index) const {
    // Widened to 64 bits because m_byteLength may exceed the range of int. With 10 bytes, -3
    // becomes 7, -20 becomes -10 and then 0, and 15 becomes 10.
    int64_t clamped = index;
    if (clamped < 0)
        clamped += m_byteLength;
    if (clamped < 0)
        return 0;
    return clamped > m_byteLength ? m_byteLength : static_cast<unsigned>(clamped);
}

CountedPtr<ArrayBuffer> ArrayBuffer::slice(int begin, int end) const {
    return copyRange(clampIndex(begin), clampIndex(end));
}

CountedPtr<ArrayBuffer> ArrayBuffer::slice(int begin) const { return copyRange(clampIndex(begin), m_byteLength); }

CountedPtr<ArrayBuffer> ArrayBuffer::copyRange(unsigned begin, unsigned end) const {
    // A reversed range gives an empty buffer, not an error.
    unsigned size = end >= begin ? end - begin : 0;
    return create(static_cast<const char*>(m_data) + begin, size);
}

void ArrayBuffer::addView(ArrayBufferView* view) {
    view->m_previousView = nullptr;
    view->m_nextView = m_firstView;
    if (m_firstView)
        m_firstView->m_previousView = view;
    m_firstView = view;
}

void ArrayBuffer::removeView(ArrayBufferView* view) {
    if (view->m_nextView)
        view->m_nextView->m_previousView = view->m_previousView;
    if (view->m_previousView)
        view->m_previousView->m_nextView = view->m_nextView;
    // The head moves on before the view's own links are cleared below, since it is read from them.
    if (m_firstView == view)
        m_firstView = view->m_nextView;
    view->m_previousView = nullptr;
    view->m_nextView = nullptr;
}

}  // namespace WTF

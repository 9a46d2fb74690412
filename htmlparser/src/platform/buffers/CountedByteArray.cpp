/*
 * Places header and bytes in a single heap block, charged to the native memory budget as a whole;
 * both public creators differ only in the allocator they pass to createIn().
 */
#include "platform/buffers/CountedByteArray.h"

#include "platform/HeapAllocation.h"

#include <new>
#include <utility>

namespace WTF {

CountedPtr<CountedByteArray> CountedByteArray::create(uint64_t size) { return createIn(heapMalloc, size); }

CountedPtr<CountedByteArray> CountedByteArray::createZeroed(uint64_t size) { return createIn(heapZeroedMalloc, size); }

CountedPtr<CountedByteArray> CountedByteArray::createIn(void* (*allocate)(size_t), uint64_t size) {
    // Keeps the sum of header and size from wrapping to a small allocation.
    if (size > SIZE_MAX - sizeof(CountedByteArray))
        return nullptr;
    NativeMemoryBudget::Share share;
    if (!share.grow(sizeof(CountedByteArray) + size))
        return nullptr;
    void* block = allocate(sizeof(CountedByteArray) + size);
    if (!block)
        return nullptr;
    return adoptRef(new (block) CountedByteArray(size, std::move(share)));
}

void CountedByteArray::deref() {
    if (--m_refCount)
        return;
    // The object was built by placement new in a heap block, so its destructor is run by hand,
    // before the memory goes.
    this->~CountedByteArray();
    heapFree(this);
}

}  // namespace WTF

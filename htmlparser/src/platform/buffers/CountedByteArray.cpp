#include "platform/buffers/CountedByteArray.h"

#include "platform/HeapAllocation.h"

#include <new>

namespace WTF {

CountedPtr<CountedByteArray> CountedByteArray::create(uint64_t size) {
    if (size > SIZE_MAX - sizeof(CountedByteArray))
        return nullptr;
    void* block = heapMalloc(sizeof(CountedByteArray) + size);
    if (!block)
        return nullptr;
    return adoptRef(new (block) CountedByteArray(size));
}

void CountedByteArray::deref() {
    if (--m_refCount)
        return;
    this->~CountedByteArray();
    heapFree(this);
}

}  // namespace WTF

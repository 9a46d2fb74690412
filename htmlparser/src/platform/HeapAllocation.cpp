/*
 * Passes allocation requests on to the process heap, adding an overflow check for arrays and a
 * null check on release.
 */
#include "platform/HeapAllocation.h"

#include "os/heap.h"

void* heapMalloc(size_t bytes) {
    return OS::heapAllocate(bytes);
}

void* heapZeroedMalloc(size_t bytes) {
    return OS::heapAllocateZeroed(bytes);
}

void* heapCalloc(size_t count, size_t elementBytes) {
    // Dividing avoids the wrap it tests for: with a 64-bit size_t, 2^61 elements of 8 bytes would
    // multiply to 0.
    if (elementBytes && count > static_cast<size_t>(-1) / elementBytes)
        return nullptr;
    return heapZeroedMalloc(count * elementBytes);
}

void* heapRealloc(void* block, size_t bytes) {
    return OS::heapReallocate(block, bytes);
}

void heapFree(void* block) {
    if (block)
        OS::heapRelease(block);
}

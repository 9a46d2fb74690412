// Process-heap blocks, with an allocation-failure switch for tests.
#pragma once

#include <cstddef>

namespace OS {

void* heapAllocate(size_t bytes);
// Zero-filled: the system hands large blocks out zeroed, so their size costs no time up front.
void* heapAllocateZeroed(size_t bytes);
void* heapReallocate(void* block, size_t bytes);
void heapRelease(void* block);

// Makes the allocation after the next `skip` ones fail (and every one after it while `failing`
// stays set); `skip` < 0 turns the failures off. For tests of out-of-memory paths.
void setHeapFailure(int skip, bool failing = true);

}  // namespace OS

// Process-heap blocks, with an allocation-failure switch for tests.
#pragma once

#include <cstddef>

namespace OS {

void* heapAllocate(size_t bytes);
// Zero-filled: the system hands large blocks out zeroed, so their size costs no time up front.
void* heapAllocateZeroed(size_t bytes);
void* heapReallocate(void* block, size_t bytes);
void heapRelease(void* block);

// Under a process address-space limit (RLIMIT_AS) each per-thread arena of the system allocator
// takes 64 MB of it up front, gigabytes with a thread per core: keeps them to two there, unless
// the process chose their number itself.
void heapKeepArenasFewUnderAddressLimit();

// Makes the allocation after the next `skip` ones fail (and every one after it while `failing`
// stays set); `skip` < 0 turns the failures off. For tests of out-of-memory paths.
void setHeapFailure(int skip, bool failing = true);
// The same for the calling thread's allocations only (the process-wide switch still holds): a
// test fails the allocations of one call while the other threads go on.
void setHeapFailureOnThisThread(int skip, bool failing = true);
// True while this thread's switch still waits for the allocation it is to fail.
bool heapFailureArmedOnThisThread();

}  // namespace OS

/*
 * Wraps the C allocator so that chosen allocations can be made to return null. Each allocating
 * call first asks shouldFail(), which consults a per-thread countdown and then a process-wide one.
 * heapRelease() bypasses both and frees blocks from all three allocating functions.
 */
#include "os/heap.h"

#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace OS {

namespace {
std::atomic<int> allocationsBeforeFailure{-1};
std::atomic<bool> keepFailing{false};
thread_local int threadAllocationsBeforeFailure = -1;
thread_local bool threadKeepFailing = false;

// A negative counter means off, a positive one counts successes still to come, and 0 fails this
// call. With skip 2 and failing false, two calls succeed, the third fails and sets -1, and the
// fourth succeeds; with failing true the counter stays at 0.
bool threadShouldFail() {
    if (threadAllocationsBeforeFailure < 0)
        return false;
    if (threadAllocationsBeforeFailure > 0) {
        --threadAllocationsBeforeFailure;
        return false;
    }
    if (!threadKeepFailing)
        threadAllocationsBeforeFailure = -1;
    return true;
}

// A failure from the thread's switch returns early and leaves the process-wide count as it was.
bool shouldFail() {
    if (threadShouldFail())
        return true;
    int remaining = allocationsBeforeFailure.load(std::memory_order_relaxed);
    if (remaining < 0)
        return false;
    if (remaining > 0) {
        allocationsBeforeFailure.fetch_sub(1, std::memory_order_relaxed);
        return false;
    }
    if (!keepFailing.load(std::memory_order_relaxed))
        allocationsBeforeFailure.store(-1, std::memory_order_relaxed);
    return true;
}
}  // namespace

void* heapAllocate(size_t bytes) {
    if (shouldFail())
        return nullptr;
    // Asking for at least one byte keeps null as the sign of failure alone.
    return std::malloc(bytes ? bytes : 1);
}

void* heapAllocateZeroed(size_t bytes) {
    if (shouldFail())
        return nullptr;
    return std::calloc(bytes ? bytes : 1, 1);
}

void* heapReallocate(void* block, size_t bytes) {
    if (shouldFail())
        return nullptr;
    // On failure the old block stays valid and still belongs to the caller. A size of 0 becomes 1,
    // since realloc with 0 may free the block.
    return std::realloc(block, bytes ? bytes : 1);
}

void heapRelease(void* block) {
    std::free(block);
}

void setHeapFailure(int skip, bool failing) {
    keepFailing.store(failing, std::memory_order_relaxed);
    allocationsBeforeFailure.store(skip, std::memory_order_relaxed);
}

void setHeapFailureOnThisThread(int skip, bool failing) {
    threadKeepFailing = failing;
    threadAllocationsBeforeFailure = skip;
}

bool heapFailureArmedOnThisThread() { return threadAllocationsBeforeFailure >= 0; }

void heapKeepArenasFewUnderAddressLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (std::getenv("MALLOC_ARENA_MAX") || (tunables && std::strstr(tunables, "arena_max")))
        return;
    constexpr int kArenas = 2;
    mallopt(M_ARENA_MAX, kArenas);
}

}  // namespace OS

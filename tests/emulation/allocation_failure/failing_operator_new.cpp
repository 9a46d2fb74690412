// The program's operator new and delete, every form but the aligned ones, through the platform
// layer's heap: its failure switch then makes operator new fail (std::bad_alloc, or null for the
// nothrow forms), in this program and in the library it loads.
#include <cstddef>
#include <new>

#include "os/heap.h"

void* operator new(std::size_t bytes) {
    if (void* block = OS::heapAllocate(bytes))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t bytes) { return operator new(bytes); }

void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return OS::heapAllocate(bytes); }

void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return OS::heapAllocate(bytes); }

void operator delete(void* block) noexcept { OS::heapRelease(block); }

void operator delete[](void* block) noexcept { OS::heapRelease(block); }

void operator delete(void* block, std::size_t) noexcept { OS::heapRelease(block); }

void operator delete[](void* block, std::size_t) noexcept { OS::heapRelease(block); }

void operator delete(void* block, const std::nothrow_t&) noexcept { OS::heapRelease(block); }

void operator delete[](void* block, const std::nothrow_t&) noexcept { OS::heapRelease(block); }

// An object made on first use and kept until the static destructors run, which destroy it and
// clear its slot, so the next library cycle makes it anew.
#pragma once

#include <new>

#include "platform/HeapAllocation.h"
#include "platform/StaticDestructors.h"

template <typename T>
void destroyStaticObject(void* slotAddress) {
    T*& held = *static_cast<T**>(slotAddress);
    held->~T();
    heapFree(held);
    held = nullptr;
}

// A block the heap refuses is a std::bad_alloc, the slot left empty for the next use.
template <typename T>
T& staticObject(T*& slot) {
    if (!slot) {
        void* block = heapMalloc(sizeof(T));
        if (!block)
            throw std::bad_alloc();
        try {
            slot = new (block) T();
        } catch (...) {
            heapFree(block);
            throw;
        }
        try {
            registerStaticDestructor(&slot, destroyStaticObject<T>);
        } catch (...) {
            destroyStaticObject<T>(&slot);
            throw;
        }
    }
    return *slot;
}

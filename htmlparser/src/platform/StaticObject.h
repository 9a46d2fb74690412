// An object made on first use and kept until the static destructors run, which destroy it and
// clear its slot, so the next library cycle makes it anew.
#pragma once

#include <new>

#include "os/fatal_error.h"
#include "platform/HeapAllocation.h"
#include "platform/StaticDestructors.h"

template <typename T>
T& staticObject(T*& slot) {
    if (!slot) {
        void* block = heapMalloc(sizeof(T));
        if (!block)
            OS::fatalError("out of memory making a static object");
        slot = new (block) T();
        registerStaticDestructor(&slot, [](void* slotAddress) {
            T*& held = *static_cast<T**>(slotAddress);
            held->~T();
            heapFree(held);
            held = nullptr;
        });
    }
    return *slot;
}

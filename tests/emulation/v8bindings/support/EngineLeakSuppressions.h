// For programs whose engine lives until the process ends: the engine keeps the bookkeeping
// of its heap pages where the leak checker does not look. Include in one file of the program.
#pragma once

// The engine keeps the bookkeeping of its heap pages where the leak checker does not look.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:v8::internal::MemoryChunk\n"
           "leak:v8::internal::Page::AllocateFreeListCategories\n"
           "leak:v8::internal::Heap::GenerationalBarrierSlow\n"
           "leak:v8::internal::MemoryAllocator\n";
}

// What the script fuzzers of the bindings share: a palette pick, the one emulation isolate they
// run in, and the leak checker's view of the engine's heap bookkeeping.
#pragma once

#include <v8.h>

#include <cstddef>
#include <cstdint>

#include "WebCore/bindings/v8/DOMData.h"
#include "engine/engine_runtime.h"
#include "engine/static_tables.h"

namespace bindingsfuzz {

template <size_t N>
const char* pick(const char* const (&palette)[N], uint8_t byte) {
    return palette[byte % N];
}

// Made on first use with the document side's tables and DOM data, entered, never disposed.
inline v8::Isolate* engineIsolate() {
    static v8::Isolate* isolate = [] {
        kova::setUpStaticTables();
        kova::EngineRuntime::initialize();
        WebCore::initializeDOMData();
        v8::Isolate* made = kova::EngineRuntime::createEmulationIsolate();
        made->Enter();
        return made;
    }();
    return isolate;
}

}  // namespace bindingsfuzz

// The engine keeps the bookkeeping of its heap pages where the leak checker does not look.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:v8::internal::MemoryChunk\n"
           "leak:v8::internal::Page::AllocateFreeListCategories\n"
           "leak:v8::internal::Heap::GenerationalBarrierSlow\n"
           "leak:v8::internal::MemoryAllocator\n";
}

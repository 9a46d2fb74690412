// What the script fuzzers of the bindings share: a palette pick, the one emulation isolate they
// run in, and the leak checker's view of the engine's heap bookkeeping.
#pragma once

#include <v8.h>

#include <cstddef>
#include <cstdint>

#include "WebCore/bindings/v8/DOMData.h"
#include "engine/engine_runtime.h"
#include "engine/static_tables.h"
#include "support/EngineLeakSuppressions.h"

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

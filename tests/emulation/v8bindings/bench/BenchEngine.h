// The engine the binding benchmarks run in: the library's static tables, an emulation isolate
// entered for the whole run and one context.
#pragma once

#include <v8.h>

#include "engine/engine_runtime.h"
#include "engine/static_tables.h"

struct BenchEngine {
    BenchEngine() {
        kova::setUpStaticTables();
        kova::EngineRuntime::initialize();
        isolate = kova::EngineRuntime::createEmulationIsolate();
        isolate->Enter();
        v8::HandleScope scope(isolate);
        context.Reset(isolate, v8::Context::New(isolate));
    }
    v8::Isolate* isolate;
    v8::Global<v8::Context> context;
};

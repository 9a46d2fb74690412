// Round trip of the emulation exports against the same script run directly on an isolate.
#include <benchmark/benchmark.h>
#include <libplatform/libplatform.h>
#include <v8.h>

#include "lumo64.h"

namespace {

int behaviorRoot;

struct Library {
    Library() {
        V8Initialize();
        InitializeParser();
    }
};

void startOnce() { static Library library; }

void BM_EmulationScriptRoundTrip(benchmark::State& state) {
    startOnce();
    LumoWorker* worker = V8InitWorker(nullptr, &behaviorRoot, 1, nullptr, 1);
    V8CreateContext(worker);
    for (auto _ : state)
        V8EmulationScript(worker, u"1 + 1", 10000);
    V8ClearContext(worker);
    V8ReleaseWorker(worker);
}
BENCHMARK(BM_EmulationScriptRoundTrip)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void BM_CreateAndClearContext(benchmark::State& state) {
    startOnce();
    for (auto _ : state) {
        LumoWorker* worker = V8InitWorker(nullptr, &behaviorRoot, 1, nullptr, 1);
        V8CreateContext(worker);
        V8ClearContext(worker);
        V8ReleaseWorker(worker);
    }
}
BENCHMARK(BM_CreateAndClearContext)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The floor: compile and run the same script in one context on this thread's own isolate.
void BM_DirectIsolateRun(benchmark::State& state) {
    startOnce();
    std::unique_ptr<v8::ArrayBuffer::Allocator> allocator(v8::ArrayBuffer::Allocator::NewDefaultAllocator());
    v8::Isolate::CreateParams params;
    params.array_buffer_allocator = allocator.get();
    v8::Isolate* isolate = v8::Isolate::New(params);
    {
        v8::Isolate::Scope isolateScope(isolate);
        v8::HandleScope handles(isolate);
        v8::Local<v8::Context> context = v8::Context::New(isolate);
        v8::Context::Scope contextScope(context);
        for (auto _ : state) {
            v8::HandleScope perRun(isolate);
            v8::TryCatch tryCatch(isolate);
            v8::Local<v8::String> source = v8::String::NewFromTwoByte(isolate, reinterpret_cast<const uint16_t*>(u"1 + 1")).ToLocalChecked();
            v8::Local<v8::Script> script = v8::Script::Compile(context, source).ToLocalChecked();
            benchmark::DoNotOptimize(script->Run(context));
        }
    }
    isolate->Dispose();
}
BENCHMARK(BM_DirectIsolateRun)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

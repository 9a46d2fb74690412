// String round trips through external strings against a copy each way, and wrapper-map lookups.
#include <benchmark/benchmark.h>
#include <v8.h>

#include <vector>

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "engine/engine_runtime.h"
#include "engine/static_tables.h"
#include "platform/buffers/ImageData.h"

namespace {

using namespace WebCore;

struct Engine {
    Engine() {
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

Engine& engine() {
    static Engine made;
    return made;
}

String textOf(size_t units) {
    std::vector<Utf16Unit> characters(units, u'a');
    return String(characters.data(), static_cast<unsigned>(units));
}

// A String to a script string (made by `toScript`) and back, state.range(0) units long.
template <typename ToScript>
void stringRoundTrip(benchmark::State& state, ToScript toScript) {
    Engine& e = engine();
    v8::HandleScope scope(e.isolate);
    v8::Context::Scope entered(e.context.Get(e.isolate));
    String text = textOf(state.range(0));
    for (auto _ : state) {
        v8::HandleScope inner(e.isolate);
        benchmark::DoNotOptimize(V8Conversions::toWebCoreString(e.isolate, toScript(e.isolate, text)).impl());
    }
}

void BM_ExternalStringRoundTrip(benchmark::State& state) {
    stringRoundTrip(state, [](v8::Isolate* isolate, const String& text) {
        return V8Conversions::toV8String(isolate, text).ToLocalChecked();
    });
}
BENCHMARK(BM_ExternalStringRoundTrip)->Arg(16)->Arg(65536);

void BM_CopiedStringRoundTrip(benchmark::State& state) {
    stringRoundTrip(state, [](v8::Isolate* isolate, const String& text) {
        return v8::String::NewFromTwoByte(isolate, reinterpret_cast<const uint16_t*>(text.characters()),
                                          v8::NewStringType::kNormal, static_cast<int>(text.length()))
            .ToLocalChecked();
    });
}
BENCHMARK(BM_CopiedStringRoundTrip)->Arg(16)->Arg(65536);

void BM_WrapperLookup(benchmark::State& state) {
    Engine& e = engine();
    v8::HandleScope scope(e.isolate);
    v8::Local<v8::Context> context = e.context.Get(e.isolate);
    v8::Context::Scope entered(context);
    WrapperMap& map = DOMData::getCurrent().getStore().domObjectMap();
    std::vector<CountedPtr<ImageData>> images;
    v8::Local<v8::Function> constructor = V8DOMWrapper::getTemplate(e.isolate, WrapperTypes::ImageData)
                                              ->GetFunction(context).ToLocalChecked();
    for (int i = 0; i < 1000; ++i) {
        images.push_back(ImageData::create(1, 1));
        v8::Local<v8::Object> wrapper = constructor->NewInstance(context).ToLocalChecked();
        setDOMWrapper(wrapper, WrapperTypes::ImageData, images.back().get());
        images.back()->ref();
        map.set(e.isolate, images.back().get(), wrapper);
    }
    for (auto _ : state) {
        for (int i = 0; i < 1000000; ++i)
            benchmark::DoNotOptimize(*map.get(e.isolate, images[i % 1000].get()));
    }
    map.clear();
}
BENCHMARK(BM_WrapperLookup)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

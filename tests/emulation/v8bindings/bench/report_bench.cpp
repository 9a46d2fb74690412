// The narrowing of a report's text beside a plain copy of the same text: a script string (alert's
// argument) read into its report text against the same string copied out of the engine, and a
// String narrowed against its units copied. Texts of one-byte and of two-byte strings. Each row
// makes its result anew, as a report does.
#include <benchmark/benchmark.h>
#include <v8.h>

#include <string>

#include "WebCore/bindings/v8/V8Conversions.h"
#include "events/text_conversions.h"
#include "platform/String.h"

#include "BenchEngine.h"

namespace {

BenchEngine& engine() {
    static BenchEngine made;
    return made;
}

// A flat script string of `length` units: 'x' (one byte each), or "x\u00e9\u0141" repeated.
v8::Local<v8::String> scriptText(v8::Isolate* isolate, int length, bool twoByte) {
    std::u16string units(static_cast<size_t>(length), u'x');
    if (twoByte) {
        for (size_t i = 1; i < units.size(); i += 3)
            units[i] = i % 2 ? u'\u00e9' : u'\u0141';
    }
    return v8::String::NewFromTwoByte(isolate, reinterpret_cast<const uint16_t*>(units.data()),
                                      v8::NewStringType::kNormal, length)
        .ToLocalChecked();
}

template <typename Convert>
void onScriptText(benchmark::State& state, Convert convert) {
    BenchEngine& e = engine();
    v8::HandleScope scope(e.isolate);
    v8::Context::Scope entered(e.context.Get(e.isolate));
    v8::Local<v8::String> text = scriptText(e.isolate, static_cast<int>(state.range(0)), state.range(1));
    for (auto _ : state)
        convert(e.isolate, text);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ScriptStringToReportText(benchmark::State& state) {
    onScriptText(state, [](v8::Isolate* isolate, v8::Local<v8::String> text) {
        benchmark::DoNotOptimize(kova::V8ValueToReportText(isolate, text));
    });
}

// What every String argument of a binding costs: the engine's units copied out once.
void BM_ScriptStringPlainCopy(benchmark::State& state) {
    onScriptText(state, [](v8::Isolate* isolate, v8::Local<v8::String> text) {
        std::u16string units(static_cast<size_t>(text->Length()), u'\0');
        text->Write(isolate, reinterpret_cast<uint16_t*>(units.data()), 0, text->Length(), v8::String::NO_NULL_TERMINATION);
        benchmark::DoNotOptimize(units);
    });
}

// The String argument and then its report text: the road of reports made from String arguments.
void BM_ScriptStringArgumentThenReportText(benchmark::State& state) {
    onScriptText(state, [](v8::Isolate* isolate, v8::Local<v8::String> text) {
        benchmark::DoNotOptimize(kova::StringToStdString(WebCore::V8Conversions::toWebCoreString(isolate, text)));
    });
}

template <typename Convert>
void onString(benchmark::State& state, Convert convert) {
    BenchEngine& e = engine();
    v8::HandleScope scope(e.isolate);
    v8::Context::Scope entered(e.context.Get(e.isolate));
    const String text = WebCore::V8Conversions::toWebCoreString(
        e.isolate, scriptText(e.isolate, static_cast<int>(state.range(0)), state.range(1)));
    for (auto _ : state)
        convert(text);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StringToReportText(benchmark::State& state) {
    onString(state, [](const String& text) { benchmark::DoNotOptimize(kova::StringToStdString(text)); });
}

void BM_StringPlainCopy(benchmark::State& state) {
    onString(state, [](const String& text) {
        benchmark::DoNotOptimize(std::u16string(text.characters(), text.length()));
    });
}

// Lengths: 2^20 units, and 2^23 (a copy of 16 MiB, which the steady heap still keeps); one-byte
// and two-byte texts.
void lengths(benchmark::internal::Benchmark* b) {
    for (int twoByte : {0, 1})
        for (int length : {1 << 20, 1 << 23})
            b->Args({length, twoByte});
    b->ArgNames({"units", "twoByte"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ScriptStringToReportText)->Apply(lengths);
BENCHMARK(BM_ScriptStringPlainCopy)->Apply(lengths);
BENCHMARK(BM_ScriptStringArgumentThenReportText)->Apply(lengths);
BENCHMARK(BM_StringToReportText)->Apply(lengths);
BENCHMARK(BM_StringPlainCopy)->Apply(lengths);

}  // namespace

BENCHMARK_MAIN();

// String building with results above the check's threshold, with the
// shell-code check active and suspended, to show what the check costs.
#include <benchmark/benchmark.h>

#include <string>

#include "jsengine-changes/script_harness.h"

namespace {

using enginetest::ScriptHarness;

// 10^5 appends of a 128-unit chunk to a string that starts at 16000 units.
std::string buildingScript(int code) {
    return "var base = units(" + std::to_string(code) + ", 16000); "
           "var chunk = 'The quick brown fox jumps over the lazy dog, 0123456789. '.repeat(3).substring(0, 128); "
           "(function () { var s = base; for (var i = 0; i < 100000; i++) s += chunk; return s.length; })()";
}

void StringBuilding(benchmark::State& state) {
    const bool suspended = state.range(0) != 0;
    const int code = static_cast<int>(state.range(1));
    ScriptHarness harness;
    const std::string script = buildingScript(code);
    v8::SuspendShellCodeCheck(suspended ? 1 : 0);
    for (auto _ : state) {
        v8::HandleScope scope(harness.isolate());
        benchmark::DoNotOptimize(harness.run(script));
    }
    state.SetLabel(std::string(code > 0x7F ? "two-byte" : "ASCII") + (suspended ? ", check suspended" : ", check active"));
}

BENCHMARK(StringBuilding)
    ->ArgsProduct({{0, 1}, {0x4E00, 0x61}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

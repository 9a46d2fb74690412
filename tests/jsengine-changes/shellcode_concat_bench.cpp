// String building with results above the check's threshold, with the
// shell-code check active and suspended, to show what the check costs.
#include <benchmark/benchmark.h>

#include <string>

#include "jsengine-changes/script_harness.h"

namespace {

using enginetest::ScriptHarness;

// 10^5 appends of 128-unit pieces (one piece, or 16 different ones in turn)
// to a string that starts at 16000 units of `code`.
std::string buildingScript(int code, int pieces) {
    return "var base = units(" + std::to_string(code) + ", 16000); var pieces = []; "
           "for (var p = 0; p < " + std::to_string(pieces) + "; p++) "
           "  pieces.push((p + ' The quick brown fox jumps over the lazy dog. ').repeat(4).substring(0, 128)); "
           "(function () { var s = base; for (var i = 0; i < 100000; i++) s += pieces[i % pieces.length]; "
           "  return s.length; })()";
}

void StringBuilding(benchmark::State& state) {
    const bool suspended = state.range(0) != 0;
    const int code = static_cast<int>(state.range(1));
    const int pieces = static_cast<int>(state.range(2));
    ScriptHarness harness;
    const std::string script = buildingScript(code, pieces);
    v8::SuspendShellCodeCheck(suspended ? 1 : 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(harness.run(script));
    state.SetLabel(std::string(code > 0x7F ? "two-byte" : "ASCII") + ", " + std::to_string(pieces) + " piece(s), check " +
                   (suspended ? "suspended" : "active"));
}

BENCHMARK(StringBuilding)
    ->ArgsProduct({{0, 1}, {0x4E00, 0x61}, {1, 16}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

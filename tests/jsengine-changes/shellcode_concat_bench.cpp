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

// 4000 rounds in which each of `strings` ASCII strings of 16000 units gets one
// all-A piece of 128 units (hit-shaped, so every concatenation is read for
// non-ASCII units), appended or put in front.
std::string growingInTurnScript(int strings, bool prepend) {
    const std::string grow = prepend ? "grown[k] = piece + grown[k];" : "grown[k] += piece;";
    return "var piece = units(0x41, 128), grown = []; "
           "for (var k = 0; k < " + std::to_string(strings) + "; k++) grown.push(units(0x61 + k, 16000)); "
           "(function () { for (var i = 0; i < 4000; i++) for (var k = 0; k < grown.length; k++) " + grow +
           "  return grown[0].length; })()";
}

void GrowingInTurn(benchmark::State& state) {
    const int strings = static_cast<int>(state.range(0));
    const bool prepend = state.range(1) != 0;
    ScriptHarness harness;
    const std::string script = growingInTurnScript(strings, prepend);
    for (auto _ : state)
        benchmark::DoNotOptimize(harness.run(script));
    state.SetLabel(std::to_string(strings) + " string(s), " + (prepend ? "prepending" : "appending"));
}

BENCHMARK(GrowingInTurn)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

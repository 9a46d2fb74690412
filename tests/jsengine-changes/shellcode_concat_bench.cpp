// String building with results above the check's threshold, with the
// shell-code check active and suspended, to show what the check costs.
#include <benchmark/benchmark.h>

#include <cstdint>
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

// 128000 appends (or prepends) of one all-A piece of 128 units, hit-shaped so that every
// concatenation is read for non-ASCII units, spread in turn over `strings` ASCII strings of 16000
// units each: the same bytes appended whatever the number of strings.
constexpr int kAppends = 128000;
constexpr int kPieceUnits = 128;

std::string growingInTurnScript(int strings, bool prepend) {
    const std::string grow = prepend ? "grown[k] = piece + grown[k];" : "grown[k] += piece;";
    return "var piece = units(0x41, " + std::to_string(kPieceUnits) + "), grown = []; "
           "for (var k = 0; k < " + std::to_string(strings) + "; k++) grown.push(units(0x61 + k % 26, 16000)); "
           "(function () { for (var i = 0; i < " + std::to_string(kAppends / strings) + "; i++) "
           "  for (var k = 0; k < grown.length; k++) " + grow +
           "  return grown[0].length; })()";
}

void GrowingInTurn(benchmark::State& state) {
    const int strings = static_cast<int>(state.range(0));
    const bool prepend = state.range(1) != 0;
    ScriptHarness harness;
    const std::string script = growingInTurnScript(strings, prepend);
    for (auto _ : state)
        benchmark::DoNotOptimize(harness.run(script));
    state.SetBytesProcessed(state.iterations() * int64_t(kAppends / strings) * strings * kPieceUnits);
    state.SetLabel(std::to_string(strings) + " string(s), " + (prepend ? "prepending" : "appending"));
}

BENCHMARK(GrowingInTurn)
    ->ArgsProduct({{1, 2, 9, 64, 1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

// Interning and 1 MB find / replace, with std::u16string doing the same work as the reference.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>

#include "platform/InternedString.h"

namespace {

constexpr size_t kMegabyteUnits = 512 * 1024;  // 1 MB of code units

// The repeated phrase is 12 units long, so the loop stops at 524280 units and "needle" brings the
// text to 524286, still within the reserve. The sole match sits at the very end, which makes a
// find walk the whole text.
std::u16string haystack() {
    std::u16string text;
    text.reserve(kMegabyteUnits);
    while (text.size() + 12 < kMegabyteUnits)
        text += u"lorem ipsum ";
    text += u"needle";
    return text;
}

const std::u16string& text() {
    static const std::u16string t = haystack();
    return t;
}

std::string nameNumber(int i) {
    return "attribute-" + std::to_string(i);
}

void InternNames(benchmark::State& state) {
    std::string names[256];
    for (int i = 0; i < 256; ++i)
        names[i] = nameNumber(i);
    // The 256 names are interned and held here before timing starts, so the loop measures lookups
    // of names already present, not insertions.
    Vector<InternedString> keep;
    for (const std::string& name : names)
        keep.append(InternedString(name.c_str()));
    for (auto _ : state) {
        for (const std::string& name : names)
            benchmark::DoNotOptimize(InternedString(name.c_str()).impl());
    }
}
BENCHMARK(InternNames);

void StdInternNames(benchmark::State& state) {
    std::string names[256];
    for (int i = 0; i < 256; ++i)
        names[i] = nameNumber(i);
    std::unordered_set<std::u16string> table;
    for (const std::string& name : names)
        table.insert(std::u16string(name.begin(), name.end()));
    // Widening the bytes is part of the timed work, as the interning side also starts from a char
    // string. The find cannot miss, since the same names were inserted above, so its result may be
    // dereferenced.
    for (auto _ : state) {
        for (const std::string& name : names)
            benchmark::DoNotOptimize(&*table.find(std::u16string(name.begin(), name.end())));
    }
}
BENCHMARK(StdInternNames);

void FindInMegabyte(benchmark::State& state) {
    String source(reinterpret_cast<const Utf16Unit*>(text().data()), static_cast<unsigned>(text().size()));
    String needle("needle");
    for (auto _ : state)
        benchmark::DoNotOptimize(source.find(needle));
}
BENCHMARK(FindInMegabyte);

void StdFindInMegabyte(benchmark::State& state) {
    const std::u16string& source = text();
    std::u16string needle = u"needle";
    for (auto _ : state)
        benchmark::DoNotOptimize(source.find(needle));
}
BENCHMARK(StdFindInMegabyte);

// The text holds 43690 matches, and each swaps 5 units for 9, so the result grows from 524286 to
// 699046 units.
void ReplaceInMegabyte(benchmark::State& state) {
    String source(reinterpret_cast<const Utf16Unit*>(text().data()), static_cast<unsigned>(text().size()));
    String pattern("ipsum");
    String replacement("dolor sit");
    for (auto _ : state)
        benchmark::DoNotOptimize(source.replace(pattern, replacement).impl());
}
BENCHMARK(ReplaceInMegabyte);

void StdReplaceInMegabyte(benchmark::State& state) {
    const std::u16string pattern = u"ipsum";
    const std::u16string replacement = u"dolor sit";
    for (auto _ : state) {
        const std::u16string& source = text();
        std::u16string result;
        result.reserve(source.size());
        size_t from = 0;
        // Continues behind the matched units, so inserted text is never searched. The append after
        // the loop copies the tail behind the last match.
        for (size_t at; (at = source.find(pattern, from)) != std::u16string::npos; from = at + pattern.size()) {
            result.append(source, from, at - from);
            result += replacement;
        }
        result.append(source, from, std::u16string::npos);
        benchmark::DoNotOptimize(result.data());
    }
}
BENCHMARK(StdReplaceInMegabyte);

}  // namespace

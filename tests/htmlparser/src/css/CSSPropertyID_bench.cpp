// cssPropertyID over every property name and as many misses, against std::unordered_map over the
// same names in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "css/CSSNames.h"

namespace {
struct Names {
    std::vector<std::u16string> wide;   // every name, then each with one letter changed
    std::vector<std::string> narrow;
    std::unordered_map<std::string, int> map;

    Names() {
        for (int id = firstCSSProperty; id <= lastCSSProperty; ++id) {
            std::string name = cssPropertyName(id);
            map.emplace(name, id);
            narrow.push_back(name);
        }
        for (int id = firstCSSProperty; id <= lastCSSProperty; ++id) {
            std::string miss = cssPropertyName(id);
            miss[miss.size() / 2] = 'Q';
            narrow.push_back(miss);
        }
        for (const std::string& name : narrow)
            wide.emplace_back(name.begin(), name.end());
    }
};

const Names& names() {
    static Names all;
    return all;
}

void BM_cssPropertyID(benchmark::State& state) {
    const Names& all = names();
    for (auto _ : state) {
        for (const std::u16string& name : all.wide)
            benchmark::DoNotOptimize(cssPropertyID(name.data(), static_cast<unsigned>(name.size())));
    }
    state.SetItemsProcessed(state.iterations() * all.wide.size());
}
BENCHMARK(BM_cssPropertyID);

// The map is handed the narrow names ready-made: no folding, no copying, a head start.
void BM_unorderedMapLookup(benchmark::State& state) {
    const Names& all = names();
    for (auto _ : state) {
        for (const std::string& name : all.narrow) {
            auto found = all.map.find(name);
            benchmark::DoNotOptimize(found == all.map.end() ? 0 : found->second);
        }
    }
    state.SetItemsProcessed(state.iterations() * all.narrow.size());
}
BENCHMARK(BM_unorderedMapLookup);

// The map as cssPropertyID's callers would use it: the UTF-16 name folded into a std::string first.
void BM_unorderedMapFromUTF16(benchmark::State& state) {
    const Names& all = names();
    for (auto _ : state) {
        for (const std::u16string& name : all.wide) {
            std::string key(name.size(), '\0');
            for (size_t i = 0; i < name.size(); ++i)
                key[i] = static_cast<char>(name[i] | (unsigned(name[i]) - 'A' < 26u) << 5);
            auto found = all.map.find(key);
            benchmark::DoNotOptimize(found == all.map.end() ? 0 : found->second);
        }
    }
    state.SetItemsProcessed(state.iterations() * all.wide.size());
}
BENCHMARK(BM_unorderedMapFromUTF16);
}  // namespace

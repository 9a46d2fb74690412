// Handle lookups of the DOM-walking exports: a walk of one document through GetNextNode, at two
// sizes side by side (time per node should not grow), and the second walk of a 100,000-node
// document beside many other live documents (time should not grow with their number).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lumo64.h"

namespace {

void startOnce() {
    static const bool started = InitializeParser() == 0;
    benchmark::DoNotOptimize(started);
}

LumoDocument* documentOf(long paragraphs) {
    std::u16string html = u"<html><body>";
    for (long i = 0; i < paragraphs; ++i)
        html += u"<p>t</p>";
    html += u"</body></html>";
    return CreateDocument(html.c_str(), static_cast<int>(html.size()), "http://bench.example/");
}

// Every node in document order; the nodes counted.
long walk(LumoDocument* document) {
    long nodes = 0;
    for (LumoNode* node = GetRootNode(document); node; node = GetNextNode(node, 2))
        ++nodes;
    return nodes;
}

// The first walk of a fresh document of that many paragraphs (two nodes each): every node handed
// out once.
void BM_FirstWalk(benchmark::State& state) {
    startOnce();
    long nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LumoDocument* document = documentOf(state.range(0));
        state.ResumeTiming();
        nodes = walk(document);
        state.PauseTiming();
        ReleaseDocument(document);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(BM_FirstWalk)->Arg(25000)->Arg(50000)->UseRealTime()->Unit(benchmark::kMillisecond);

// The second walk of a 100,000-node document (its nodes held already) while the given number of
// other documents, each walked once, are live.
void BM_SecondWalkBesideLiveDocuments(benchmark::State& state) {
    startOnce();
    std::vector<LumoDocument*> others;
    for (long i = 0; i < state.range(0); ++i) {
        others.push_back(documentOf(10));
        walk(others.back());
    }
    LumoDocument* document = documentOf(50000);
    long nodes = walk(document);
    for (auto _ : state)
        nodes = walk(document);
    state.SetItemsProcessed(state.iterations() * nodes);
    ReleaseDocument(document);
    for (LumoDocument* other : others)
        ReleaseDocument(other);
}
BENCHMARK(BM_SecondWalkBesideLiveDocuments)->Arg(0)->Arg(1000)->Arg(2000)->Arg(5000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

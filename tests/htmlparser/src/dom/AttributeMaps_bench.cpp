// isEqualNode of two elements with n attributes, the same names and values in opposite orders,
// beside the floor of copying one of them without children.
#include <benchmark/benchmark.h>

#include "DomStandIns.h"

using namespace domtest;

namespace {

// Two p elements with the attributes a0 .. an-1, the second's from the last to the first.
class TwinsWithManyAttributes {
public:
    explicit TwinsWithManyAttributes(int64_t count)
    {
        startUp();
        document = TestHTMLDocument::create();
        first = element(document.get(), "p");
        second = element(document.get(), "p");
        addNumberedAttributes(first.get(), count);
        addNumberedAttributes(second.get(), count, count - 1, -1);
    }
    ~TwinsWithManyAttributes()
    {
        first = second = nullptr;
        document = nullptr;
        tearDown();
    }

    CountedPtr<Document> document;
    CountedPtr<Element> first;
    CountedPtr<Element> second;
};

void BM_IsEqualNodeWithManyAttributes(benchmark::State& state)
{
    TwinsWithManyAttributes twins(state.range(0));
    for (auto _ : state) {
        if (!twins.first->isEqualNode(twins.second.get()))
            state.SkipWithError("twins differ");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ShallowCopyWithManyAttributes(benchmark::State& state)
{
    TwinsWithManyAttributes twins(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(twins.first->cloneNode(false).get());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_IsEqualNodeWithManyAttributes)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShallowCopyWithManyAttributes)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

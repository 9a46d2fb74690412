// Sequential item(i) for i = 0..n-1 over a "*" list and over the document's all collection,
// against a pre-order walk that collects the same elements into a std::vector; and, at two sizes
// side by side, n lookups that find nothing on a page of n elements: indexes past the end of the
// root's child list, the "*" list and all, names on all and among the window's named items, and
// a name looked up after each of n removals (beside the removals alone). Each should cost time
// linear in n.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "DomStandIns.h"
#include "dom/DynamicNodeList.h"
#include "dom/HTMLCollection.h"

using namespace domtest;

namespace {

// A document of n elements: the root, then bodies of one div with nine spans each.
class Page {
public:
    explicit Page(unsigned elementCount)
    {
        startUp();
        document = TestHTMLDocument::create();
        CountedPtr<Element> root = element(document.get(), "html");
        document->parserAddChild(root);
        unsigned made = 1;
        while (made < elementCount) {
            ContainerNode* div = root->parserAddChild(element(document.get(), "div"));
            ++made;
            for (int i = 0; i < 9 && made < elementCount; ++i, ++made)
                div->parserAddChild(element(document.get(), "span"));
        }
    }
    ~Page()
    {
        document = nullptr;
        tearDown();
    }

    CountedPtr<Document> document;
};

CountedPtr<DynamicNodeList> starList(Document* document)
{
    return document->getElementsByTagName("*");
}

CountedPtr<HTMLCollection> allCollection(Document* document)
{
    return document->all();
}

// item(0) to item(n - 1) in each round over the view that `make` gives.
template <typename View, CountedPtr<View> (*make)(Document*)>
void SequentialItems(benchmark::State& state)
{
    Page page(state.range(0));
    CountedPtr<View> view = make(page.document.get());
    unsigned length = view->length();
    for (auto _ : state) {
        for (unsigned i = 0; i < length; ++i)
            benchmark::DoNotOptimize(view->item(i));
    }
    state.SetItemsProcessed(state.iterations() * length);
}

void PreOrderWalkIntoVector(benchmark::State& state)
{
    Page page(state.range(0));
    std::vector<Element*> elements;
    Document* document = page.document.get();
    for (auto _ : state) {
        elements.clear();
        for (Node* node = document->firstChild(); node; node = node->traverseNextNode(document)) {
            if (node->isElementNode())
                elements.push_back(static_cast<Element*>(node));
        }
        benchmark::DoNotOptimize(elements.data());
    }
    state.SetItemsProcessed(state.iterations() * elements.size());
}

CountedPtr<DynamicNodeList> rootChildList(Document* document)
{
    return document->documentElement()->childNodes();
}

// n reads of an index far past the end of the view, the first after a change.
template <typename View, CountedPtr<View> (*make)(Document*)>
void FarIndexes(benchmark::State& state)
{
    Page page(state.range(0));
    for (auto _ : state) {
        page.document->incDOMTreeVersion();
        CountedPtr<View> view = make(page.document.get());
        for (long i = 0; i < state.range(0); ++i)
            benchmark::DoNotOptimize(view->item(100000000));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// n searches of a name that no element carries, as the call form all(name, 0) makes them.
void NamedMissesOnAll(benchmark::State& state)
{
    Page page(state.range(0));
    const InternedString name("nosuch");
    for (auto _ : state) {
        CountedPtr<HTMLCollection> all = page.document->all();
        for (long i = 0; i < state.range(0); ++i) {
            benchmark::DoNotOptimize(all->namedItem(name));
            benchmark::DoNotOptimize(all->advanceNamed(name));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// n distinct names among the window's named items, as window['zz' + k] reads them.
void NewWindowNames(benchmark::State& state)
{
    Page page(state.range(0));
    std::vector<String> names;
    for (long i = 0; i < state.range(0); ++i)
        names.push_back(String(("zz" + std::to_string(i)).c_str()));
    for (auto _ : state) {
        for (const String& name : names)
            benchmark::DoNotOptimize(page.document->windowNamedItems(name)->length());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A child of the root removed, then a window name looked up, for every child: the tree changes
// between lookups. Without the lookup, the same removals alone are the row's floor.
template <bool lookUp>
void Removals(benchmark::State& state)
{
    const String name("_UNINSTALL_GLOBAL_HOOK_");
    long removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<Page>(state.range(0));
        Element* root = page->document->documentElement();
        state.ResumeTiming();
        ExceptionCode ec = 0;
        while (Node* child = root->lastChild()) {
            root->removeChild(child, ec);
            if (lookUp)
                benchmark::DoNotOptimize(page->document->windowNamedItems(name)->length());
            ++removed;
        }
        state.PauseTiming();
        page = nullptr;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(removed);
}

}  // namespace

BENCHMARK_TEMPLATE(SequentialItems, DynamicNodeList, starList)->Name("StarListItems")->Arg(10000)->Arg(100000);
BENCHMARK_TEMPLATE(SequentialItems, HTMLCollection, allCollection)->Name("AllCollectionItems")->Arg(10000)->Arg(100000);
BENCHMARK(PreOrderWalkIntoVector)->Arg(10000)->Arg(40000)->Arg(80000)->Arg(100000);
BENCHMARK_TEMPLATE(FarIndexes, DynamicNodeList, rootChildList)->Name("ChildListFarIndexes")->Arg(40000)->Arg(80000);
BENCHMARK_TEMPLATE(FarIndexes, DynamicNodeList, starList)->Name("StarListFarIndexes")->Arg(40000)->Arg(80000);
BENCHMARK_TEMPLATE(FarIndexes, HTMLCollection, allCollection)->Name("AllCollectionFarIndexes")->Arg(40000)->Arg(80000);
BENCHMARK(NamedMissesOnAll)->Arg(40000)->Arg(80000);
BENCHMARK(NewWindowNames)->Arg(40000)->Arg(80000);
BENCHMARK_TEMPLATE(Removals, true)->Name("LookupsBetweenRemovals")->Arg(40000)->Arg(80000);
BENCHMARK_TEMPLATE(Removals, false)->Name("RemovalsAlone")->Arg(40000)->Arg(80000);

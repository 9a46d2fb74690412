// Sequential item(i) for i = 0..n-1 over a "*" list and over the document's all collection,
// against a pre-order walk that collects the same elements into a std::vector.
#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_TEMPLATE(SequentialItems, DynamicNodeList, starList)->Name("StarListItems")->Arg(10000)->Arg(100000);
BENCHMARK_TEMPLATE(SequentialItems, HTMLCollection, allCollection)->Name("AllCollectionItems")->Arg(10000)->Arg(100000);
BENCHMARK(PreOrderWalkIntoVector)->Arg(10000)->Arg(100000);

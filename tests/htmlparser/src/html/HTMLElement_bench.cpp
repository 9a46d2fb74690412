// Element creation through the factory next to a lookup in a std::unordered_map keyed by the
// tag's text; innerHTML of every element of a page of 10^4 elements; finding an element again for
// innerHTML and outerHTML (the middle of a chain of n spans, a copy of the chain one level deeper,
// a copy of an element with n attributes), each beside the markup of the same element written
// without the search.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "dom/StringBuilder.h"
#include "dom/Text.h"
#include "html/ElementFactory.h"
#include "html/HTMLDocument.h"
#include "html/HTMLElement.h"
#include "page_frame_token.h"
#include "html/HTMLTagRow.h"
#include "htmlparser/src/dom/DomStandIns.h"

namespace {

struct Library {
    Library() { domtest::startUp(); }
};

void startOnce()
{
    static Library library;
}

std::vector<QualifiedName> allTags()
{
    std::vector<QualifiedName> tags;
    for (unsigned i = 0; i < HTMLNames::tagCount; ++i)
        tags.push_back(*HTMLNames::tagNames[i]);
    return tags;
}

void BM_FactoryCreate(benchmark::State& state)
{
    startOnce();
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    std::vector<QualifiedName> tags = allTags();
    for (auto _ : state) {
        for (const QualifiedName& tag : tags)
            benchmark::DoNotOptimize(ElementFactory::createHTMLElement(tag, document.get(), nullptr, false).get());
    }
    state.SetItemsProcessed(state.iterations() * tags.size());
}

// The peer: the same creators found by the tag's text in a standard hash map.
void BM_UnorderedMapCreate(benchmark::State& state)
{
    startOnce();
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    std::vector<QualifiedName> tags = allTags();
    std::unordered_map<std::u16string, HTMLTagRow::Creator> creators;
    for (unsigned i = 0; i < HTMLNames::tagCount; ++i) {
        if (htmlTagRows[i].creator)
            creators.emplace(std::u16string(tags[i].localName().characters(), tags[i].localName().length()),
                             htmlTagRows[i].creator);
    }
    for (auto _ : state) {
        for (const QualifiedName& tag : tags) {
            auto found = creators.find(std::u16string(tag.localName().characters(), tag.localName().length()));
            CountedPtr<HTMLElement> element = found != creators.end()
                ? found->second(tag, document.get(), nullptr, false)
                : CountedPtr<HTMLElement>(new HTMLElement(tag, document.get()));
            benchmark::DoNotOptimize(element.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * tags.size());
}

// A document with a frame, with an html element and a body.
struct FramedPage {
    FramedPage()
    {
        startOnce();
        document = HTMLDocument::create(pageFrameToken());
        CountedPtr<Element> html = document->createElement(HTMLNames::htmlTag(), true);
        CountedPtr<Element> made = document->createElement(HTMLNames::bodyTag(), true);
        document->parserAddChild(html);
        html->parserAddChild(made);
        body = made.get();
    }

    CountedPtr<HTMLElement> make(const QualifiedName& tag)
    {
        CountedPtr<Element> element = document->createElement(tag, true);
        return static_cast<HTMLElement*>(element.get());
    }

    CountedPtr<HTMLDocument> document;
    Element* body;
};

// A body of 10^4 elements: paragraphs with a bold child and a text each.
void BM_InnerHTMLOfEveryElement(benchmark::State& state)
{
    FramedPage page;
    std::vector<HTMLElement*> elements;
    for (int i = 0; i < 5000; ++i) {
        CountedPtr<HTMLElement> p = page.make(HTMLNames::pTag());
        CountedPtr<HTMLElement> b = page.make(HTMLNames::bTag());
        page.body->parserAddChild(p);
        p->parserAddChild(b);
        b->parserAddChild(page.document->createTextNode(String::number(i)));
        elements.push_back(p.get());
        elements.push_back(b.get());
    }
    for (auto _ : state) {
        for (HTMLElement* element : elements)
            benchmark::DoNotOptimize(element->innerHTML().length());
    }
    state.SetItemsProcessed(state.iterations() * elements.size());
}

// The span at depth n / 2 of a chain of n spans below the body.
HTMLElement* chainMiddle(FramedPage& page, int64_t length)
{
    ContainerNode* node = page.body;
    HTMLElement* middle = nullptr;
    for (int64_t depth = 1; depth <= length; ++depth) {
        node = node->parserAddChild(page.make(HTMLNames::spanTag()));
        if (depth == length / 2)
            middle = static_cast<HTMLElement*>(node);
    }
    return middle;
}

size_t childrenMarkupLength(const Element* element)
{
    StringBuilder out;
    for (Node* child = element->firstChild(); child; child = child->nextSibling())
        HTMLElement::appendNodeMarkup(child, out);
    return out.toString().length();
}

void BM_InnerHTMLInTheMiddleOfAChain(benchmark::State& state)
{
    FramedPage page;
    HTMLElement* middle = chainMiddle(page, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(middle->innerHTML().length());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor: the same markup written straight from the element.
void BM_MarkupInTheMiddleOfAChain(benchmark::State& state)
{
    FramedPage page;
    HTMLElement* middle = chainMiddle(page, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(childrenMarkupLength(middle));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A copy of the whole chain with one more span at its bottom: no element of the document is equal
// to it, so the walk goes through all of them.
void BM_OuterHTMLOfADeeperCopy(benchmark::State& state)
{
    FramedPage page;
    chainMiddle(page, state.range(0));
    CountedPtr<Node> copy = page.body->firstChild()->cloneNode(true);
    Node* bottom = copy.get();
    while (bottom->firstChild())
        bottom = bottom->firstChild();
    static_cast<ContainerNode*>(bottom)->parserAddChild(page.make(HTMLNames::spanTag()));
    HTMLElement* deeper = static_cast<HTMLElement*>(copy.get());
    for (auto _ : state) {
        if (!deeper->outerHTML().isNull())
            state.SkipWithError("found an element");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A div of the body with n attributes and a copy of it out of the document.
struct ManyAttributes {
    explicit ManyAttributes(int64_t count)
    {
        div = page.make(HTMLNames::divTag());
        domtest::addNumberedAttributes(div.get(), count);
        page.body->parserAddChild(div);
        copy = static_cast<HTMLElement*>(div->cloneNode(false).get());
    }

    FramedPage page;
    CountedPtr<HTMLElement> div;
    CountedPtr<HTMLElement> copy;
};

void BM_OuterHTMLOfACopyWithManyAttributes(benchmark::State& state)
{
    ManyAttributes element(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(element.copy->outerHTML().length());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor: the start tag that outerHTML writes, that of the div it finds, written straight.
void BM_StartTagWithManyAttributes(benchmark::State& state)
{
    ManyAttributes element(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(HTMLElement::startTagMarkup(element.div.get()).length());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_FactoryCreate);
BENCHMARK(BM_UnorderedMapCreate);
BENCHMARK(BM_InnerHTMLOfEveryElement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InnerHTMLInTheMiddleOfAChain)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkupInTheMiddleOfAChain)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuterHTMLOfADeeperCopy)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuterHTMLOfACopyWithManyAttributes)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartTagWithManyAttributes)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace

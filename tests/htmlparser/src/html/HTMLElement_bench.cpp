// Element creation through the factory next to a lookup in a std::unordered_map keyed by the
// tag's text; innerHTML of every element of a page of 10^4 elements.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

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

// A body of 10^4 elements: paragraphs with a bold child and a text each.
void BM_InnerHTMLOfEveryElement(benchmark::State& state)
{
    startOnce();
    CountedPtr<HTMLDocument> document = HTMLDocument::create(pageFrameToken());
    CountedPtr<Element> html = document->createElement(HTMLNames::htmlTag(), true);
    CountedPtr<Element> body = document->createElement(HTMLNames::bodyTag(), true);
    document->parserAddChild(html);
    html->parserAddChild(body);
    std::vector<HTMLElement*> elements;
    for (int i = 0; i < 5000; ++i) {
        CountedPtr<Element> p = document->createElement(HTMLNames::pTag(), true);
        CountedPtr<Element> b = document->createElement(HTMLNames::bTag(), true);
        body->parserAddChild(p);
        p->parserAddChild(b);
        b->parserAddChild(document->createTextNode(String::number(i)));
        elements.push_back(static_cast<HTMLElement*>(p.get()));
        elements.push_back(static_cast<HTMLElement*>(b.get()));
    }
    for (auto _ : state) {
        for (HTMLElement* element : elements)
            benchmark::DoNotOptimize(element->innerHTML().length());
    }
    state.SetItemsProcessed(state.iterations() * elements.size());
}

BENCHMARK(BM_FactoryCreate);
BENCHMARK(BM_UnorderedMapCreate);
BENCHMARK(BM_InnerHTMLOfEveryElement)->Unit(benchmark::kMillisecond);

}  // namespace

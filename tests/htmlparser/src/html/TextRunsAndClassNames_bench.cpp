// Operations over many text children or many class names, each beside a floor of the same size
// built the same way: a fragment of text nodes appended to a title in the document against the
// same fragment appended to a div whose text is read; normalize of a run of text siblings against reading their
// textContent, and normalize of text whose container follows it (an attribute node with a run of
// texts, a title with empty texts before a run) against the run in a div; getElementsByClassName
// with every class of the elements against one class.
#include <benchmark/benchmark.h>

#include <string>

#include "dom/Attr.h"
#include "dom/DocumentFragment.h"
#include "dom/DynamicNodeList.h"
#include "dom/Text.h"
#include "html/HTMLDocument.h"
#include "html/HTMLElement.h"
#include "htmlparser/src/dom/DomStandIns.h"

namespace {

struct Library {
    Library() { domtest::startUp(); }
};

// A document whose html element holds a head (with a title) and a body (with a div).
struct Page {
    Page()
    {
        static Library library;
        document = HTMLDocument::create();
        CountedPtr<Element> html = document->createElement(HTMLNames::htmlTag(), true);
        CountedPtr<Element> head = document->createElement(HTMLNames::headTag(), true);
        CountedPtr<Element> body = document->createElement(HTMLNames::bodyTag(), true);
        title = document->createElement(HTMLNames::titleTag(), true);
        div = document->createElement(HTMLNames::divTag(), true);
        document->parserAddChild(html);
        html->parserAddChild(head);
        html->parserAddChild(body);
        head->parserAddChild(title);
        body->parserAddChild(div);
    }

    CountedPtr<HTMLDocument> document;
    CountedPtr<Element> title;
    CountedPtr<Element> div;
};

String numbered(const char* prefix, int64_t number)
{
    return String((prefix + std::to_string(number)).c_str());
}

CountedPtr<DocumentFragment> textFragment(Document* document, int64_t count)
{
    CountedPtr<DocumentFragment> fragment = document->createDocumentFragment();
    ExceptionCode ec = 0;
    for (int64_t i = 0; i < count; ++i)
        fragment->appendChild(document->createTextNode(numbered("t", i)), ec);
    return fragment;
}

// The title's road ends in the document's title; the floor reads the div's text, which joins the
// same pieces once.
void appendFragment(benchmark::State& state, bool toTitle)
{
    Page page;
    Element* parent = toTitle ? page.title.get() : page.div.get();
    for (auto _ : state) {
        ExceptionCode ec = 0;
        parent->appendChild(textFragment(page.document.get(), state.range(0)), ec);
        benchmark::DoNotOptimize((toTitle ? page.document->title() : parent->textContent()).length());
        parent->removeChildren();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TitleAppendTextFragment(benchmark::State& state)
{
    appendFragment(state, true);
}

void BM_DivAppendTextFragment(benchmark::State& state)
{
    appendFragment(state, false);
}

void textRun(benchmark::State& state, bool normalize)
{
    Page page;
    for (auto _ : state) {
        ExceptionCode ec = 0;
        page.div->appendChild(textFragment(page.document.get(), state.range(0)), ec);
        if (normalize)
            page.div->normalize();
        else
            benchmark::DoNotOptimize(page.div->textContent().length());
        page.div->removeChildren();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_NormalizeTextRun(benchmark::State& state)
{
    textRun(state, true);
}

// An attribute node given a fragment of n texts, then normalized.
void BM_NormalizeAttrTextRun(benchmark::State& state)
{
    Page page;
    ExceptionCode ec = 0;
    CountedPtr<Attr> attr = page.document->createAttribute("title", ec);
    for (auto _ : state) {
        attr->appendChild(textFragment(page.document.get(), state.range(0)), ec);
        attr->normalize();
        benchmark::DoNotOptimize(attr->value().length());
        attr->removeChildren();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The title in the document with n / 2 empty texts, each removed alone, before n / 2 texts;
// normalized through the document.
void BM_NormalizeTitleEmptyTextsAndRun(benchmark::State& state)
{
    Page page;
    for (auto _ : state) {
        ExceptionCode ec = 0;
        CountedPtr<DocumentFragment> fragment = page.document->createDocumentFragment();
        for (int64_t i = 0; i < state.range(0) / 2; ++i)
            fragment->appendChild(page.document->createTextNode(""), ec);
        page.title->appendChild(fragment, ec);
        page.title->appendChild(textFragment(page.document.get(), state.range(0) / 2), ec);
        page.document->normalize();
        benchmark::DoNotOptimize(page.document->title().length());
        page.title->removeChildren();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TextContentOfTextRun(benchmark::State& state)
{
    textRun(state, false);
}

// One hundred divs that carry the same classes c0 to cN-1, asked for every class (last first)
// or for one; each round makes its elements anew, so no round answers from an earlier one's work.
void classQuery(benchmark::State& state, bool everyClass)
{
    std::string classes;
    std::string wanted;
    for (int64_t i = 0; i < state.range(0); ++i) {
        classes += " c" + std::to_string(i);
        wanted = "c" + std::to_string(i) + " " + wanted;
    }
    const String classText(classes.c_str());
    const String query(everyClass ? wanted.c_str() : "c0");
    Page page;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            CountedPtr<Element> element = page.document->createElement(HTMLNames::divTag(), true);
            ExceptionCode ec = 0;
            element->setAttribute("class", classText, ec);
            page.div->appendChild(element, ec);
        }
        CountedPtr<DynamicNodeList> found = page.div->getElementsByClassName(query);
        if (found->length() != 100)
            state.SkipWithError("wrong match count");
        page.div->removeChildren();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ClassNamesEvery(benchmark::State& state)
{
    classQuery(state, true);
}

void BM_ClassNamesOne(benchmark::State& state)
{
    classQuery(state, false);
}

BENCHMARK(BM_TitleAppendTextFragment)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DivAppendTextFragment)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalizeTextRun)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalizeAttrTextRun)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalizeTitleEmptyTextsAndRun)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextContentOfTextRun)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassNamesEvery)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassNamesOne)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

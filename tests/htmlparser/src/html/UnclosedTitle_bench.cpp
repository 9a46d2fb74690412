// Unclosed title start tags against as many span start tags, written in one write into a
// document's tokenizer the way the document creator writes the page, then finished and released.
// A title whose end tag is not in the write has the rest read again as markup.
#include <benchmark/benchmark.h>

#include <string>

#include "html/HTMLDocument.h"
#include "html/parser/HTMLParser.h"
#include "html/parser/HTMLTokenizer.h"
#include "html/parser/ScriptLanguages.h"
#include "htmlparser/src/dom/DomStandIns.h"

namespace {

struct Library {
    Library()
    {
        domtest::startUp();
        HTMLParser::initializeStatics();
        initializeSupportedJavaScriptLanguages();
    }
};

String repeated(const char* tag, int64_t times)
{
    std::u16string markup;
    for (int64_t i = 0; i < times; ++i)
        markup.append(tag, tag + std::char_traits<char>::length(tag));
    return String(markup.data(), static_cast<unsigned>(markup.size()));
}

void parseAndRelease(const String& markup)
{
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    document->open();
    document->tokenizer()->write(SegmentedInput(markup), true);
    document->tokenizer()->finish(false);
}

void run(benchmark::State& state, const char* tag)
{
    static Library library;
    const String markup = repeated(tag, state.range(0));
    for (auto _ : state)
        parseAndRelease(markup);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_UnclosedTitles(benchmark::State& state)
{
    run(state, "<title>");
}

void BM_UnclosedSpans(benchmark::State& state)
{
    run(state, "<span>");
}

BENCHMARK(BM_UnclosedTitles)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnclosedSpans)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

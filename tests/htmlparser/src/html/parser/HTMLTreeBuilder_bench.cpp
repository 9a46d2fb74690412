// Parse speed to a released tree on the benchmark corpus, beside libgumbo (parse, destroy) and
// libxml2's HTML parser (htmlReadMemory, errors off, free), over the same bytes in the same run.
// Ours starts from the host's UTF-16; a second figure includes the UTF-8 conversion. The export path
// (CreateDocument, ReleaseDocument) is measured beside the same parse left open, as it leaves it.
// The closing table gives every row's MB/s over the UTF-8 size and its ratio to gumbo, in CPU time
// and in wall time; the export rows free their trees on the emulation thread, so their wall
// figures are the ones to read.
#include <benchmark/benchmark.h>
#include <gumbo.h>
#include <libxml/HTMLparser.h>

#include <cstdio>

#include "BenchCorpus.h"
#include "BenchRatios.h"
#include "html/HTMLDocument.h"
#include "html/parser/HTMLParser.h"
#include "html/parser/HTMLTokenizer.h"
#include "lumo64.h"

using namespace benchcorpus;

namespace {

void parseToTree(const String& text)
{
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    document->open();
    Tokenizer* tokenizer = document->tokenizer();
    tokenizer->write(SegmentedInput(text), true);
    tokenizer->addToCounter(static_cast<int>(text.length()));
    tokenizer->finish(false);
}

void record(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * corpusBytes());
}

void oursFromUtf16(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Page& page : corpus())
            parseToTree(page.text);
    }
    record(state);
}

void oursFromUtf8(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Page& page : corpus()) {
            const std::u16string wide = OS::wideFromUtf8(page.bytes);
            parseToTree(String(wide.data(), static_cast<unsigned>(wide.size())));
        }
    }
    record(state);
}

// What CreateDocument does, without the registry and the release round trip.
void oursLeftOpen(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Page& page : corpus()) {
            CountedPtr<HTMLDocument> document = HTMLDocument::create();
            document->open();
            document->tokenizer()->write(SegmentedInput(page.text), true);
            document->tokenizer()->addToCounter(static_cast<int>(page.text.length()));
        }
    }
    record(state);
}

void createDocumentExport(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Page& page : corpus()) {
            LumoDocument* document =
                CreateDocument(page.text.characters(), static_cast<int>(page.text.length()), "http://bench.example/");
            ReleaseDocument(document);
        }
    }
    record(state);
}

void gumbo(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Page& page : corpus()) {
            GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, page.bytes.data(), page.bytes.size());
            gumbo_destroy_output(&kGumboDefaultOptions, output);
        }
    }
    record(state);
}

void libxml2(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Page& page : corpus()) {
            htmlDocPtr document = htmlReadMemory(page.bytes.data(), static_cast<int>(page.bytes.size()), nullptr,
                                                 "UTF-8", HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
            xmlFreeDoc(document);
        }
    }
    record(state);
}

BENCHMARK(oursFromUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(oursFromUtf8)->Unit(benchmark::kMillisecond);
// Wall time: the export path frees the tree on the emulation thread.
BENCHMARK(oursLeftOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(createDocumentExport)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(gumbo)->Unit(benchmark::kMillisecond);
BENCHMARK(libxml2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (InitializeParser() != 0) {
        std::fprintf(stderr, "InitializeParser failed\n");
        return 1;
    }
    if (corpus().empty()) {
        std::fprintf(stderr, "%s\n", missingCorpusAdvice().c_str());
        return 1;
    }
    std::printf("corpus: %zu pages, %lld bytes\n", corpus().size(), static_cast<long long>(corpusBytes()));
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(corpusBytes(), "gumbo");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}

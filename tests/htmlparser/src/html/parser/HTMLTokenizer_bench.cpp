// Tokenizer speed on pages nobody here wrote (Debian's python3.11-doc HTML), beside libxml2's
// HTML parser in SAX mode with empty callbacks, over the same bytes in the same run. The closing
// table gives both rows' MB/s over the UTF-8 size and the tokenizer's ratio to libxml2, in CPU time
// and in wall time.
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>

#include <cstdio>

#include "dom/Document.h"
#include "html/parser/HTMLTokenizer.h"
#include "../../dom/DomStandIns.h"
#include "BenchCorpus.h"
#include "BenchRatios.h"

using namespace benchcorpus;

namespace {

class CountingSink : public TokenSink {
public:
    explicit CountingSink(size_t& count) : m_count(count) {}
    TokenResult parseToken(TokenRecord&) override
    {
        ++m_count;
        return { true, nullptr };
    }
    void processDoctype(const DoctypeRecord&) override { ++m_count; }
    void finishParsing() override {}
    bool isSkipping() const override { return false; }

private:
    size_t& m_count;
};

void tokenizer(benchmark::State& state)
{
    size_t tokens = 0;
    for (auto _ : state) {
        for (const Page& page : corpus()) {
            CountedPtr<Document> document = Document::create(nullptr, false);
            document->setParseMode(Document::Compat);
            HTMLTokenizer tokenizer(document.get(), std::make_unique<CountingSink>(tokens));
            tokenizer.write(SegmentedInput(page.text), true);
            tokenizer.addToCounter(static_cast<int>(page.text.length()));
            tokenizer.finish(false);
        }
    }
    benchmark::DoNotOptimize(tokens);
    state.SetBytesProcessed(state.iterations() * corpusBytes());
}

void libxml2Sax(benchmark::State& state)
{
    htmlSAXHandler handler {};
    handler.startElement = [](void*, const xmlChar*, const xmlChar**) {};
    handler.endElement = [](void*, const xmlChar*) {};
    handler.characters = [](void*, const xmlChar*, int) {};
    handler.comment = [](void*, const xmlChar*) {};
    for (auto _ : state) {
        for (const Page& page : corpus()) {
            htmlParserCtxtPtr context = htmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr,
                                                                 XML_CHAR_ENCODING_UTF8);
            htmlCtxtUseOptions(context, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
            htmlParseChunk(context, page.bytes.data(), static_cast<int>(page.bytes.size()), 1);
            htmlFreeParserCtxt(context);
        }
    }
    state.SetBytesProcessed(state.iterations() * corpusBytes());
}

BENCHMARK(tokenizer)->Unit(benchmark::kMillisecond);
BENCHMARK(libxml2Sax)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    domtest::startUp();
    if (corpus().empty()) {
        std::fprintf(stderr, "%s\n", missingCorpusAdvice().c_str());
        return 1;
    }
    std::printf("corpus: %zu pages, %lld bytes\n", corpus().size(), static_cast<long long>(corpusBytes()));
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(corpusBytes(), "libxml2Sax");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}

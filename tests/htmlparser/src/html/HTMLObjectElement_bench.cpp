// The object element's decoding of a 16 MB base64 payload (prefix removal, whitespace collapse,
// byte filter, decoder) next to the platform decoder alone over the same filtered bytes; and one
// decoding of a 64 MiB payload with the growth of the peak resident size it caused.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>

#include "html/HTMLDocument.h"
#include "html/HTMLElementClasses.h"
#include "htmlparser/src/dom/DomStandIns.h"
#include "platform/Base64.h"

namespace {

struct Library {
    Library() { domtest::startUp(); }
};

// Base64 of a repeating byte pattern, in lines of 76 with line breaks, as pages write it.
Vector<char> encode(size_t encodedSize)
{
    Vector<char> raw;
    for (size_t i = 0; i < encodedSize / 4 * 3; ++i)
        raw.append(static_cast<char>(i * 7));
    Vector<char> out;
    WebCore::base64Encode(raw, out, true);
    return out;
}

const Vector<char>& encodedPayload()
{
    static Vector<char> encoded = encode(16 * 1024 * 1024);
    return encoded;
}

CountedPtr<Element> objectWithPayload(HTMLDocument* document, const Vector<char>& encoded)
{
    CountedPtr<Element> made = document->createElement(domtest::htmlName("object"), true);
    String value("data:text/html;base64,");
    value.append(String(encoded.data(), static_cast<unsigned>(encoded.size())));
    static_cast<HTMLObjectElement*>(made.get())->setData(value);
    return made;
}

double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void BM_ObjectDecodedData(benchmark::State& state)
{
    static Library library;
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    const Vector<char>& encoded = encodedPayload();
    CountedPtr<Element> made = objectWithPayload(document.get(), encoded);
    HTMLObjectElement* object = static_cast<HTMLObjectElement*>(made.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(object->decodedData());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(encoded.size()));
}
BENCHMARK(BM_ObjectDecodedData)->Unit(benchmark::kMillisecond);

void BM_PlatformBase64DecodeFiltered(benchmark::State& state)
{
    static Library library;
    Vector<char> filtered;
    for (char byte : encodedPayload()) {
        if (byte != '\n')
            filtered.append(byte);
    }
    for (auto _ : state) {
        Vector<char> decoded;
        benchmark::DoNotOptimize(WebCore::base64Decode(filtered, decoded));
        benchmark::DoNotOptimize(decoded.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(encodedPayload().size()));
}
BENCHMARK(BM_PlatformBase64DecodeFiltered)->Unit(benchmark::kMillisecond);

// Run first in its own process for a meaningful peak: --benchmark_filter=64MiB.
void BM_ObjectDecodedData64MiB(benchmark::State& state)
{
    static Library library;
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    const size_t payloadMiB = 64;
    CountedPtr<Element> made = objectWithPayload(document.get(), encode(payloadMiB * 1024 * 1024));
    const double before = peakResidentMiB();
    for (auto _ : state)
        benchmark::DoNotOptimize(static_cast<HTMLObjectElement*>(made.get())->decodedData());
    state.counters["peak_growth_payloads"] = (peakResidentMiB() - before) / payloadMiB;
}
BENCHMARK(BM_ObjectDecodedData64MiB)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

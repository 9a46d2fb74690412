// The object element's decoding of a 16 MB base64 payload (prefix removal, whitespace collapse,
// byte filter, decoder) next to the platform decoder alone over the same filtered bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "html/HTMLDocument.h"
#include "html/HTMLElementClasses.h"
#include "htmlparser/src/dom/DomStandIns.h"
#include "platform/Base64.h"

namespace {

struct Library {
    Library() { domtest::startUp(); }
};

constexpr size_t payloadBytes = 16 * 1024 * 1024;

// Base64 of a repeating byte pattern, in lines of 76 with line breaks, as pages write it.
const Vector<char>& encodedPayload()
{
    static Vector<char> encoded = [] {
        Vector<char> raw;
        for (size_t i = 0; i < payloadBytes / 4 * 3; ++i)
            raw.append(static_cast<char>(i * 7));
        Vector<char> out;
        WebCore::base64Encode(raw, out, true);
        return out;
    }();
    return encoded;
}

void BM_ObjectDecodedData(benchmark::State& state)
{
    static Library library;
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    CountedPtr<Element> made = document->createElement(domtest::htmlName("object"), true);
    HTMLObjectElement* object = static_cast<HTMLObjectElement*>(made.get());
    const Vector<char>& encoded = encodedPayload();
    String value("data:text/html;base64,");
    value.append(String(encoded.data(), static_cast<unsigned>(encoded.size())));
    object->setData(value);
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

}  // namespace

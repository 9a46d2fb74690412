// Base64 encoding and decoding of 16 MB, next to OpenSSL's EVP_EncodeBlock/EVP_DecodeBlock.
#include "platform/Base64.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <random>
#include <vector>

namespace {

constexpr size_t kInputBytes = 16 * 1024 * 1024;

// Built on the first call and shared by the benchmarks after that, so they all work on the same
// bytes.
const Vector<char>& plainInput() {
    static const Vector<char> input = [] {
        Vector<char> bytes;
        // The fixed seed gives the same sequence in each run, which keeps results comparable. The
        // cast keeps the low 8 bits of each number.
        std::mt19937 random(5);
        for (size_t i = 0; i < kInputBytes; ++i)
            bytes.append(static_cast<char>(random()));
        return bytes;
    }();
    return input;
}

const Vector<char>& encodedInput() {
    static const Vector<char> encoded = [] {
        Vector<char> text;
        // No line feeds are asked for, because base64Decode rejects them.
        WebCore::base64Encode(plainInput(), text, false);
        return text;
    }();
    return encoded;
}

void BM_Encode(benchmark::State& state) {
    Vector<char> output;
    for (auto _ : state) {
        WebCore::base64Encode(plainInput(), output, false);
        benchmark::DoNotOptimize(output.data());
    }
    // The rate counts plain bytes, and the decoders do the same, so encoding and decoding figures
    // share one scale.
    state.SetBytesProcessed(state.iterations() * kInputBytes);
}

void BM_EncodeOpenSSL(benchmark::State& state) {
    // EVP_EncodeBlock writes 4 characters for each 3 bytes or part of 3, then a NUL. 16777216
    // bytes are 5592405 full groups and one byte over, so the 5 extra places hold the last group
    // and the NUL.
    std::vector<unsigned char> output(kInputBytes / 3 * 4 + 5);
    const auto* input = reinterpret_cast<const unsigned char*>(plainInput().data());
    for (auto _ : state)
        benchmark::DoNotOptimize(EVP_EncodeBlock(output.data(), input, static_cast<int>(kInputBytes)));
    state.SetBytesProcessed(state.iterations() * kInputBytes);
}

void BM_Decode(benchmark::State& state) {
    Vector<char> output;
    for (auto _ : state) {
        benchmark::DoNotOptimize(WebCore::base64Decode(encodedInput(), output));
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(state.iterations() * kInputBytes);
}

void BM_DecodeOpenSSL(benchmark::State& state) {
    // EVP_DecodeBlock does not drop the bytes that stand for fill: 22369624 characters give
    // 16777218 bytes, two more than the input, so the buffer needs room beyond kInputBytes.
    std::vector<unsigned char> output(kInputBytes + 3);
    const auto* input = reinterpret_cast<const unsigned char*>(encodedInput().data());
    int length = static_cast<int>(encodedInput().size());
    for (auto _ : state)
        benchmark::DoNotOptimize(EVP_DecodeBlock(output.data(), input, length));
    state.SetBytesProcessed(state.iterations() * kInputBytes);
}

BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeOpenSSL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeOpenSSL)->Unit(benchmark::kMillisecond);

}  // namespace

// A script whose source is one token of tens of millions of units: a termination asked for before
// its compile ends the compile at the start of its scan, as it does a scan under way. A two-byte
// source is read in blocks for it, and a token across two blocks reads as one.
#include <gtest/gtest.h>

#include <string>

#include <time.h>

#include "jsengine-changes/script_harness.h"

namespace {

using enginetest::ScriptHarness;

std::string repeated(const std::string& unit, size_t count) {
    std::string s;
    s.reserve(unit.size() * count);
    for (size_t i = 0; i < count; ++i)
        s += unit;
    return s;
}

double threadCpuMs() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

// The stopped compile takes less than a tenth of the whole compile of the same source, measured
// in the same run (it stops at its first block; before, the one token was scanned to its end).
TEST(LongScans, ATerminationEndsTheScanOfOneLongToken) {
    constexpr size_t kUnits = 10000000;
    const std::string twoByteUnit = "\xc4\x81";  // U+0101: the source is two-byte
    const struct {
        const char* name;
        std::string source;
    } scans[] = {
        {"number", repeated("1", kUnits)},
        {"bigint", repeated("1", kUnits / 3) + "n"},
        {"bigint-hex", "0x" + repeated("f", kUnits) + "n"},
        {"string", "'" + repeated("a", kUnits) + "'"},
        {"two-byte-string", "'" + repeated(twoByteUnit, kUnits) + "'"},
        {"template", "`" + repeated("a", kUnits) + "`"},
        {"identifier", "var " + repeated("a", 2 * kUnits)},
        {"pattern-literal", "/" + repeated("a", kUnits) + "/"},
    };
    ScriptHarness harness;
    for (const auto& scan : scans) {
        SCOPED_TRACE(scan.name);
        v8::HandleScope scope(harness.isolate());
        // Of two lengths, so that the second compile finds nothing of the first in the cache.
        const v8::Local<v8::String> whole = harness.text(scan.source + ";0");
        const v8::Local<v8::String> stopped = harness.text(scan.source + ";0;");
        double start = threadCpuMs();
        ASSERT_EQ(harness.run(whole), "0");
        const double wholeMs = threadCpuMs() - start;
        harness.isolate()->TerminateExecution();
        start = threadCpuMs();
        EXPECT_EQ(harness.run(stopped), "terminated");
        const double stoppedMs = threadCpuMs() - start;
        EXPECT_LT(stoppedMs, wholeMs / 10) << "whole compile " << wholeMs << " ms";
    }
}

// Each token, placed to start up to four units before the end of a two-byte source's first block
// (65,536 units), has the value it has in a short source.
TEST(LongScans, ATokenAcrossTwoBlocksOfATwoByteSourceReadsWhole) {
    constexpr size_t kBlockUnits = 1 << 16;
    const char* tokens[] = {
        "'\xf0\x9f\x98\x80xyz'",  // a surrogate pair
        "'\\u0041\\u{1F600}\\x42'",
        "'a\\\nb'",  // a line continuation
        "123456789.5e3",
        "0x1234567890abcdefn",
        "`a${1 + 2}b`",
        "/ab+c/g.source",
        "\\u0076",  // the identifier v, escaped
        "\xc4\x81bc",
        "1 /* c */ + 2",
        "1 // c\n + 2",
        "1 <!-- c\n + 2",
    };
    ScriptHarness harness;
    for (const char* token : tokens) {
        const std::string expected = harness.run(std::string("var v = '\xc4\x81', \xc4\x81bc = 'x'; String(") + token + ")");
        for (size_t before = 0; before <= 4; ++before) {
            SCOPED_TRACE(std::string(token) + " at " + std::to_string(before) + " units before the end");
            // "var v='\u0101';/*" and "*/v=" are 16 units around the padding.
            const std::string source = "var v='\xc4\x81';/*" + repeated("x", kBlockUnits - 16 - before) + "*/v=" +
                                       token + ";String(v)";
            EXPECT_EQ(harness.run(source), expected);
        }
    }
}

}  // namespace

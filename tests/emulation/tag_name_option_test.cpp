// Option 2 called again and again, one new tag name each time: the store keeps one set of the
// names held, so time and memory grow linearly in the calls (4N calls cost about four times N).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "emulation/support/heap_in_use.h"
#include "emulation/support/host_library.h"

namespace {

using lumotest::HostLibrary;
using lumotest::Problems;

constexpr int kCalls = 25000;
constexpr int kRounds = 3;

struct Cost {
    double seconds;
    double bytes;
};

// The cost of one round of calls, each adding a name not added before.
Cost addNames(HostLibrary& host, int calls) {
    static int next = 0;
    const size_t heapBefore = lumotest::heapInUse();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
        const std::string name = "tag" + std::to_string(next++);
        host.SetParserOption(2, name.c_str(), static_cast<int>(name.size()));
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {took.count(), static_cast<double>(lumotest::heapInUse() - heapBefore)};
}

// The least time of the rounds (the others were slowed by the machine), and the first round's bytes.
Cost cheapest(HostLibrary& host, int calls) {
    Cost first = addNames(host, calls);
    for (int round = 1; round < kRounds; ++round)
        first.seconds = std::min(first.seconds, addNames(host, calls).seconds);
    return first;
}

TEST(TagNameOption, CallsCostTimeAndMemoryLinearInTheNamesHeld) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        const Cost n = cheapest(host, kCalls);
        const Cost n4 = cheapest(host, 4 * kCalls);
        std::cerr << kCalls << " calls: " << n.seconds * 1000 << " ms, " << n.bytes / 1024 << " KiB; "
                  << 4 * kCalls << " calls: " << n4.seconds * 1000 << " ms, " << n4.bytes / 1024 << " KiB\n";
        problems.expect(n4.seconds < 10 * n.seconds, "4N calls cost less than ten times N calls' time");
        problems.expect(n4.bytes < 8 * n.bytes, "4N calls keep less than eight times N calls' memory");
        host.InitializeParser();
        problems.expect(host.page(u"<tag7>x</tag7>") != nullptr, "a page parses with the names set");
        host.FinalizeParser();
    });
}

}  // namespace

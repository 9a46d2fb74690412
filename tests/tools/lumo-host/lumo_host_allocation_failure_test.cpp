// End to end: a page whose script fills the address space until an allocation of the library
// fails inside a callback, run by lumo-host under an address-space limit of 8 GiB with a native
// memory budget that never stops it first. The callback guard ends that script; the engine's memory
// reserve lets the page's next script run; the host exits with 0 after its closing facts line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "host_run.h"

namespace {

using lumohosttest::alertLine;
using lumohosttest::contains;
using lumohosttest::reportLines;

const std::string pages = LUMO_HOST_PAGES;

TEST(LumoHostAllocationFailure, AFailedAllocationEndsTheScriptAndThePageGoesOn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator needs the whole address space";
#else
    const lumohosttest::HostRun run = lumohosttest::runHostWithinHangBound(
        "--quiet-log 1 --timeout 60000 --option 12=" + std::to_string(uint64_t(1) << 40) + " " + pages +
            "/allocation-limit.html",
        8L << 20);
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run, "out of memory: an allocation failed, terminate the running script."));
    EXPECT_FALSE(contains(run, "[QA_Auto] timeout"));
    EXPECT_TRUE(contains(run, R"({"host":"facts")"));
    EXPECT_TRUE(lumohosttest::allJsonLines(run));
    const std::vector<std::string> reports = reportLines(run);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), alertLine("next 999999"));
    for (const std::string& report : reports)
        EXPECT_EQ(report.find("cloned"), std::string::npos) << report;
#endif
}

// The page fills the address space with array buffers, whose refusal is a RangeError it catches;
// then the engine's own allocations for its next script fail: its compile zones, its heap. The
// engine's retry gives back the memory reserve and ends that script. Before, only the engine's
// operator new did: a compile aborted the host ("process out of memory (Zone)").
TEST(LumoHostAllocationFailure, AnEngineAllocationThatFailsEndsTheScriptAndThePageGoesOn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator needs the whole address space";
#else
    const struct {
        const char* name;
        const char* script;
    } uses[] = {
        {"pattern", "var a = []; for (var i = 0; i < 2000; i++) a.push('a*' + i.toString(36));"
                    "new RegExp(a.join('|')).exec('b');"},
        {"objects", "var o = []; for (var i = 0; i < 1e7; i++) o.push({i: i});"},
    };
    for (const auto& use : uses) {
        SCOPED_TRACE(use.name);
        const std::string page = testing::TempDir() + "engine_allocation_" + use.name + "_" + std::to_string(getpid()) + ".html";
        std::ofstream(page) << "<html><body><script>var fill = [];"
                               "for (var size = 1 << 28; size >= 1 << 20; size >>= 1)"
                               "  for (;;) { try { fill.push(new ArrayBuffer(size)); } catch (e) { break; } }"
                               "alert('filled')</script><script>"
                            << use.script << "alert('used')</script><script>alert('next')</script></body></html>";
        const lumohosttest::HostRun run = lumohosttest::runHostWithinHangBound(
            "--quiet-log 1 --timeout 60000 --option 12=" + std::to_string(uint64_t(1) << 40) + " " + page, 8L << 20);
        std::remove(page.c_str());
        ASSERT_EQ(run.status, 0);
        EXPECT_TRUE(contains(run, "out of memory: an allocation failed, terminate the running script."));
        EXPECT_TRUE(contains(run, R"({"host":"facts")"));
        const std::vector<std::string> reports = reportLines(run);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.front(), alertLine("filled"));
        EXPECT_EQ(reports.back(), alertLine("next"));
    }
#endif
}

}  // namespace

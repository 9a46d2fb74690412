// End to end: a page whose script fills the address space until an allocation of the library
// fails inside a callback, run by lumo-host under an address-space limit of 8 GiB with a native
// memory budget that never stops it first. The callback guard ends that script; the engine's memory
// reserve lets the page's next script run; the host exits with 0 after its closing facts line.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace

// End to end: pages that serialise, compare and normalize large parts of their DOM. Each of these
// native calls costs time linear in what the page built, so every answer comes within the
// time-out and no termination is needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_run.h"

namespace {

using lumohosttest::contains;
using lumohosttest::reportLines;

const std::string pages = LUMO_HOST_PAGES;

// What the slowest of these pages takes on a quiet machine (the sanitizer build builds the pages'
// trees slowly); the quadratic operations took far longer.
constexpr lumotest::QuietTime kPageScript{std::chrono::milliseconds(2500), std::chrono::milliseconds(25000)};

TEST(LumoHostLargeDom, LargeTreesAreSerialisedComparedAndNormalizedWithinTheTimeOut) {
    const struct {
        const char* page;
        const char* answer;
    } cases[] = {
        {"deep-chain-markup.html",
         R"(207987|208000|true|true|true|\"\"|\"\"|<span a=\"1\" b=\"2\">x</span>)"},
        {"many-attributes.html",
         R"(80000|1177791|<div a0=\"0\" a1=\"1\" a2=|79999=\"79999\"></div>|true|true|true|false|false)"},
        {"normalize-many-texts.html", "40000|1|40000|012345678901|20000|1|10000|yyy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const lumohosttest::HostRun run = lumohosttest::runPageWithin(kPageScript, "--quiet-log 1 " + pages + "/" + c.page);
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(reportLines(run), std::vector<std::string>{lumohosttest::alertLine(c.answer)});
        EXPECT_FALSE(contains(run, "[QA_Auto] timeout, terminate the running script."));
    }
}

}  // namespace

// End to end: every road that ends a page's script counts as a termination of its run, so the
// promise jobs that script queued never run; the page's next script and its own job do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_run.h"

namespace {

using lumohosttest::alertLine;
using lumohosttest::contains;
using lumohosttest::reportLines;

const std::string pages = LUMO_HOST_PAGES;

struct Road {
    const char* page;
    const char* mark;  // the log line of the road's termination
    int timeoutMs;     // the script's time-out: short where it is the road, far past the run where not
};

// The time-out, and the ActiveX object limit (more than 5,000 objects made by one worker).
const Road kRoads[] = {
    {"terminated-by-time-out.html", "[QA_Auto] timeout, terminate the running script.", 2000},
    {"terminated-by-activex-limit.html", "GenericObject count execute max count, Terminate Execution",
     lumohosttest::kFinishTimeoutMs},
};

TEST(LumoHostTerminations, JobsOfAScriptThatWasEndedNeverRun) {
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.page);
        const lumohosttest::HostRun run =
            lumohosttest::runToTimeOuts(road.timeoutMs, 1, "--quiet-log 1 " + pages + "/" + road.page);
        ASSERT_EQ(run.status, 0);
        EXPECT_TRUE(contains(run, road.mark));
        std::vector<std::string> alerts;
        for (const std::string& line : reportLines(run)) {
            if (line.find(R"("name":"alert")") != std::string::npos)
                alerts.push_back(line);
        }
        EXPECT_EQ(alerts, std::vector<std::string>{alertLine("next")});
    }
}

}  // namespace

// End to end: the engine's built-ins that walk a length a page gives, each called on huge
// array-likes in a script of its own, run by lumo-host with a time-out. A walk ends at the
// time-out, as soon after it as a script's own endless loop does, a size past the engine's limits
// throws a RangeError the script can catch, and the page's next script runs either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "host_run.h"
#include "jsengine-changes/builtin_walks.h"

namespace {

using builtinwalks::kWalks;

constexpr int kTimeoutMs = 3000;
constexpr int kWalkCount = sizeof(kWalks) / sizeof(kWalks[0]);
// The pages of one receiver run side by side: their walks end at the time-out, not by their work,
// so this shortens the test on two cores as well.
constexpr int kPagesAtOnce = 6;
// How much longer than a script's own endless loop a terminated call may run on, both measured in
// the same page: the few seconds a slow machine takes to end a call and free the tables it grew
// (the engine's own table holds each row to 100 ms of work after the request; the old walks ran
// for hours).
constexpr int kOverrunMs = static_cast<int>(std::chrono::milliseconds(lumotest::kPastTheBound).count());

// The rows of the page that starts at row `first`. The rows on the long string are left to the
// engine's own table: making that string (256 MB of fresh memory) takes seconds, beyond a script's
// time-out on a slow machine.
std::vector<int> pageRows(int first) {
    std::vector<int> rows;
    for (int row = first; row < kWalkCount; row += kPagesAtOnce)
        if (!builtinwalks::onLongString(kWalks[row]))
            rows.push_back(row);
    return rows;
}

// First an endless loop of the script's own, whose time to the next script that script alerts as
// "loop <ms>". Then row r's script alerts "r returned" or "r <name of the error it threw>" unless a
// termination ends it; a script of its own then alerts "r next <ms since the row's start>".
std::string writePage(int receiver, int first) {
    const std::string path = testing::TempDir() + "builtin-walks-" + std::to_string(receiver) + "-" +
                             std::to_string(first) + ".html";
    std::ofstream page(path);
    page << "<html><body><script>" << builtinwalks::prelude(receiver, false) << "</script>\n"
         << "<script>var start = Date.now(); for (;;) {}</script>\n"
         << "<script>alert('loop ' + (Date.now() - start));</script>\n";
    for (int row : pageRows(first)) {
        const std::string id = std::to_string(row);
        page << "<script>start = Date.now(); try { " << kWalks[row].call << "; alert('" << id
             << " returned'); } catch (e) { alert('" << id << " ' + e.name); }</script>\n<script>alert('" << id
             << " next ' + (Date.now() - start));</script>\n";
    }
    page << "</body></html>";
    return path;
}

class LumoHostBuiltinWalks : public testing::TestWithParam<int> {};

// The number that follows `prefix` at the start of `text`, or -1.
int numberAfter(const std::string& text, const std::string& prefix) {
    if (text.rfind(prefix, 0) != 0 || text.size() == prefix.size())
        return -1;
    return std::stoi(text.substr(prefix.size()));
}

// Each call of the table on one receiver: it shows the outcome the table gives (a walk ends at the
// time-out, with no "still alive" line and within a second of the time a script's own endless
// loop takes, or meets a size limit with a RangeError; a typed array of the bindings ends as they
// make it), the script after it runs, and the host ends normally.
TEST_P(LumoHostBuiltinWalks, EveryCallEndsAndTheNextScriptRuns) {
    const int receiver = GetParam();
    std::vector<std::future<lumohosttest::HostRun>> runs;
    for (int first = 0; first < kPagesAtOnce; ++first) {
        const std::string page = writePage(receiver, first);
        const int timeOuts = static_cast<int>(pageRows(first).size()) + 1;
        runs.push_back(std::async(std::launch::async, [page, timeOuts] {
            return lumohosttest::runToTimeOuts(kTimeoutMs, timeOuts, "--quiet-log 1 " + page);
        }));
    }
    int largestOverrunMs = 0;
    for (int first = 0; first < kPagesAtOnce; ++first) {
        const lumohosttest::HostRun run = runs[first].get();
        SCOPED_TRACE("page from row " + std::to_string(first) + " on " + builtinwalks::kReceivers[receiver]);
        ASSERT_EQ(run.status, 0);
        EXPECT_FALSE(lumohosttest::contains(run, "still alive after termination terminate again"));
        const std::vector<std::string> texts = lumohosttest::alertTexts(run);
        ASSERT_FALSE(texts.empty());
        const int loopMs = numberAfter(texts[0], "loop ");
        ASSERT_GE(loopMs, kTimeoutMs / 2) << texts[0];
        size_t at = 1;
        int terminated = 1;
        int jobsTimedOut = 0;  // rows whose full list's settling jobs may meet the time-out
        for (int row : pageRows(first)) {
            SCOPED_TRACE(kWalks[row].call);
            const std::string id = std::to_string(row) + " ";
            std::string result = "terminated";
            if (at < texts.size() && texts[at].rfind(id, 0) == 0 && texts[at].rfind(id + "next ", 0) != 0)
                result = texts[at++].substr(id.size());
            terminated += result == "terminated";
            const bool full = kWalks[row].returnsWhenItsListIsFull && result == "returned";
            jobsTimedOut += full;
            if (!kWalks[row].boundInHost && !full) {
                EXPECT_TRUE(builtinwalks::shows(kWalks[row].outcomes[receiver], result)) << result;
            }
            ASSERT_LT(at, texts.size());
            const int rowMs = numberAfter(texts[at++], id + "next ");
            ASSERT_GE(rowMs, 0) << texts[at - 1];
            if (result == "terminated") {
                EXPECT_LE(rowMs, loopMs + kOverrunMs);
                largestOverrunMs = std::max(largestOverrunMs, rowMs - loopMs);
            }
        }
        EXPECT_EQ(at, texts.size());
        const int timeOuts = lumohosttest::countContaining(run, "[QA_Auto] timeout, terminate the running script.");
        EXPECT_GE(timeOuts, terminated);
        EXPECT_LE(timeOuts, terminated + jobsTimedOut);
    }
    std::printf("largest time a terminated call ran past the endless loop on %s: %d ms\n",
                builtinwalks::kReceivers[receiver], largestOverrunMs);
}

INSTANTIATE_TEST_SUITE_P(Receivers, LumoHostBuiltinWalks, testing::Range(0, builtinwalks::kReceiverCount));

}  // namespace

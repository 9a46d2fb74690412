// Running lumo-host as a process and reading its JSON lines, for the end-to-end tests. Every time-out
// and kill bound of these runs is set here, from the bounds of tests/support/slow_machine.h.
#pragma once

#include <string>
#include <vector>

#include "support/slow_machine.h"

namespace lumohosttest {

struct HostRun {
    int status = -1;
    std::vector<std::string> lines;
};

// The time-out of each script of a page that must finish: far beyond the slowest of them on a slow
// machine (about 12 s in the sanitizer build on a busy one).
constexpr int kFinishTimeoutMs = 300000;

// Runs the host with the arguments as given; standard error (where the host sends what the library
// prints itself) goes to errorFile.
HostRun runHost(const std::string& arguments, const std::string& errorFile = "/dev/null");
// A page that must finish: each script with the time-out kFinishTimeoutMs.
HostRun runPage(const std::string& arguments, const std::string& errorFile = "/dev/null");
// A page that must finish with no script longer than `script` on a quiet machine: each script's
// time-out is what that takes on a slow machine. addressSpaceKiB, when not 0, limits the process.
HostRun runPageWithin(lumotest::QuietTime script, const std::string& arguments, long addressSpaceKiB = 0);
// A page that must finish as a whole within what `run` takes on a slow machine: killed then
// (status -1).
HostRun runPageKilledAfter(lumotest::QuietTime run, const std::string& arguments);
// A run with the time-outs its arguments give, killed (status -1) only past the hang bound of a
// whole case; addressSpaceKiB, when not 0, limits the process.
HostRun runHostWithinHangBound(const std::string& arguments, long addressSpaceKiB = 0);
// A page whose loops end at the time-out, at most `timeOuts` of its scripts: killed (status -1)
// after those time-outs, each with the library's one repeated wait, and the rest of the run (start-up,
// parse, the scripts that end by themselves, the walk) on a slow machine.
HostRun runToTimeOuts(int timeoutMs, int timeOuts, const std::string& arguments, long addressSpaceKiB = 0);

int countContaining(const HostRun& run, const std::string& text);
bool contains(const HostRun& run, const std::string& text);
// Every line parses as one JSON object (checked by Python's parser).
bool allJsonLines(const HostRun& run);
// The behaviour-report lines ({"slot":0,...}) in order.
std::vector<std::string> reportLines(const HostRun& run);
// The report line of alert(text), for a text without characters JSON escapes.
std::string alertLine(const std::string& text);
// The texts of the page's alerts, in order, as the JSON lines carry them.
std::vector<std::string> alertTexts(const HostRun& run);

// A file the test writes into its temporary folder (the name gets the test process's id, as the
// tests run in parallel), removed when it goes.
class TempPage {
public:
    TempPage(const std::string& name, const std::string& text);
    ~TempPage();
    TempPage(const TempPage&) = delete;
    TempPage& operator=(const TempPage&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Page text made in the test: `piece` `times` times over; before + i + after for each i below times.
std::string repeated(const std::string& piece, size_t times);
std::string distinctlyMarked(const std::string& before, const std::string& after, size_t times);

}  // namespace lumohosttest

// A page run that must finish and end normally (a memory fault in a sanitizer build ends it with 1).
#define RUN_PAGE(run, arguments)                                              \
    const lumohosttest::HostRun run = lumohosttest::runPage(arguments);        \
    ASSERT_EQ(run.status, 0);                                                  \
    EXPECT_TRUE(lumohosttest::allJsonLines(run))

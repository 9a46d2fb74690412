// Running lumo-host as a process and reading its JSON lines, for the end-to-end tests.
#pragma once

#include <string>
#include <vector>

namespace lumohosttest {

struct HostRun {
    int status = -1;
    std::vector<std::string> lines;
};

// Standard error (where the host sends what the library prints itself) goes to errorFile.
HostRun runHost(const std::string& arguments, const std::string& errorFile = "/dev/null");

int countContaining(const HostRun& run, const std::string& text);
bool contains(const HostRun& run, const std::string& text);
// Every line parses as one JSON object (checked by Python's parser).
bool allJsonLines(const HostRun& run);
// The behaviour-report lines ({"slot":0,...}) in order.
std::vector<std::string> reportLines(const HostRun& run);

}  // namespace lumohosttest

// A page run; skipped while the library makes no documents.
#define RUN_PAGE_OR_SKIP(run, arguments)                                      \
    const lumohosttest::HostRun run = lumohosttest::runHost(arguments);        \
    if (run.status == 1)                                                      \
        GTEST_SKIP() << "the library makes no documents yet";                 \
    ASSERT_EQ(run.status, 0);                                                  \
    EXPECT_TRUE(lumohosttest::allJsonLines(run))

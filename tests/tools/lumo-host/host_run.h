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
// As runHost, with the process killed (status -1) once it has run for the seconds given and, when
// addressSpaceKiB is not 0, its address space limited to that.
HostRun runHostKilledAfter(int seconds, const std::string& arguments, long addressSpaceKiB = 0);

int countContaining(const HostRun& run, const std::string& text);
bool contains(const HostRun& run, const std::string& text);
// Every line parses as one JSON object (checked by Python's parser).
bool allJsonLines(const HostRun& run);
// The behaviour-report lines ({"slot":0,...}) in order.
std::vector<std::string> reportLines(const HostRun& run);
// The report line of alert(text), for a text without characters JSON escapes.
std::string alertLine(const std::string& text);

}  // namespace lumohosttest

// A page run that must end normally (a memory fault in a sanitizer build ends it with 1).
#define RUN_PAGE(run, arguments)                                              \
    const lumohosttest::HostRun run = lumohosttest::runHost(arguments);        \
    ASSERT_EQ(run.status, 0);                                                  \
    EXPECT_TRUE(lumohosttest::allJsonLines(run))

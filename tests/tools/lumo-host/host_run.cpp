/*
 * Builds shell commands that start the host, runs them through a pipe and keeps the exit status
 * and the output lines in a HostRun. The run functions differ in the script time-out they pass and
 * in whether the process is killed after a bound: those with a bound go through runKilledAfter,
 * the others straight to runCommand. The remaining helpers pick reports and alert texts out of the
 * lines, or make page text and temporary files for the tests.
 */
#include "host_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace lumohosttest {

namespace {

// The shell splits the command into words, and nothing is quoted here, so paths must hold no
// spaces or shell characters.
std::string hostCommand(const std::string& arguments, const std::string& errorFile) {
    return std::string(LUMO_HOST_PATH) + " --lib " + LUMO64_PATH + " " + arguments + " 2>" + errorFile;
}

// The status stays -1 when the pipe can't be opened. Only text closed by a newline becomes a line,
// so a piece cut off by a kill is dropped.
HostRun runCommand(const std::string& command) {
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\n') {
            run.lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    // Reached only after end of file, so the child can't be stuck writing to a full pipe while
    // pclose waits for it.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// What a run takes beside its scripts' time-outs: the start-up, the parse, the scripts that end by
// themselves and the walk of a page of 20,000 elements.
constexpr lumotest::QuietTime kRestOfRun{std::chrono::milliseconds(5000), std::chrono::milliseconds(30000)};

// The cast cuts off the fraction, so one is added to keep the bound from falling short: 5000 ms
// and 5999 ms both give 6.
int seconds(std::chrono::milliseconds ms) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(ms).count()) + 1;
}

std::string withTimeout(int timeoutMs, const std::string& arguments) {
    return "--timeout " + std::to_string(timeoutMs) + " " + arguments;
}

// Killed after the seconds given, and with the address space limited when addressSpaceKiB is not 0.
HostRun runKilledAfter(int killSeconds, const std::string& arguments, long addressSpaceKiB) {
    std::string command = "timeout -s KILL " + std::to_string(killSeconds) + " " + hostCommand(arguments, "/dev/null");
    // The limit is set in the shell, and timeout and the host inherit it. With && the host doesn't
    // start if the limit can't be set.
    if (addressSpaceKiB)
        command = "ulimit -v " + std::to_string(addressSpaceKiB) + " && " + command;
    // timeout's own status for a killed command is 137.
    HostRun run = runCommand(command);
    // 137 is 128 plus 9, the number of SIGKILL. It becomes -1, so callers see one value for every
    // run that didn't end by itself.
    if (run.status == 137)
        run.status = -1;
    return run;
}

}  // namespace

HostRun runHost(const std::string& arguments, const std::string& errorFile) {
    return runCommand(hostCommand(arguments, errorFile));
}

HostRun runPage(const std::string& arguments, const std::string& errorFile) {
    return runHost(withTimeout(kFinishTimeoutMs, arguments), errorFile);
}

HostRun runPageWithin(lumotest::QuietTime script, const std::string& arguments, long addressSpaceKiB) {
    // The scaled script time serves twice: as each script's time-out, and as the part of the kill
    // bound that lets one script use it up.
    const std::chrono::milliseconds timeout = lumotest::onASlowMachine(script);
    return runKilledAfter(seconds(timeout + lumotest::onASlowMachine(kRestOfRun)),
                          withTimeout(static_cast<int>(timeout.count()), arguments), addressSpaceKiB);
}

HostRun runPageKilledAfter(lumotest::QuietTime run, const std::string& arguments) {
    return runKilledAfter(seconds(lumotest::onASlowMachine(run)), withTimeout(kFinishTimeoutMs, arguments), 0);
}

HostRun runHostWithinHangBound(const std::string& arguments, long addressSpaceKiB) {
    return runKilledAfter(lumotest::kHangSeconds, arguments, addressSpaceKiB);
}

HostRun runToTimeOuts(int timeoutMs, int timeOuts, const std::string& arguments, long addressSpaceKiB) {
    // Doubled because each time-out may be waited for twice: 4 time-outs of 3000 ms allow 24 s
    // before the other allowances are added.
    const std::chrono::milliseconds timeOutsTaken = 2 * timeOuts * std::chrono::milliseconds(timeoutMs);
    return runKilledAfter(seconds(timeOutsTaken + lumotest::kPastTheBound + lumotest::onASlowMachine(kRestOfRun)),
                          withTimeout(timeoutMs, arguments), addressSpaceKiB);
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
int countContaining(const HostRun& run, const std::string& text) {
    int count = 0;
    for (const std::string& line : run.lines)
        count += line.find(text) != std::string::npos;
    return count;
}

bool contains(const HostRun& run, const std::string& text) { return countContaining(run, text) > 0; }

TempPage::TempPage(const std::string& name, const std::string& text)
    : path_(testing::TempDir() + std::to_string(getpid()) + "_" + name) {
    // The unnamed stream closes at the end of this statement, so the whole page is on disk before
    // a host opens it. Binary mode keeps its bytes as given.
    std::ofstream(path_, std::ios::binary) << text;
}

TempPage::~TempPage() { std::remove(path_.c_str()); }

bool allJsonLines(const HostRun& run) {
    // One file per process: the tests run in parallel.
    const std::string path = testing::TempDir() + "lumo_host_lines_" + std::to_string(getpid()) + ".txt";
    std::ofstream(path) << [&] {
        std::string all;
        for (const std::string& line : run.lines)
            all += line + "\n";
        return all;
    }();
    // Python exits with a status other than 0 both when a line doesn't parse, which raises an
    // exception, and when it parses to something other than an object. A run without lines passes.
    const std::string check =
        "python3 -c \"import json,sys; [json.loads(l) for l in open(sys.argv[1]) if isinstance(json.loads(l), dict) or sys.exit(1)]\" " + path;
    return std::system(check.c_str()) == 0;
}

std::vector<std::string> reportLines(const HostRun& run) {
    std::vector<std::string> reports;
    for (const std::string& line : run.lines) {
        // rfind with position 0 matches only at the start of the line, so slot must be the first
        // key, written without spaces.
        if (line.rfind("{\"slot\":0,", 0) == 0)
            reports.push_back(line);
    }
    return reports;
}

namespace {

// The head ends with the quote that opens the text and the tail starts with the one that closes
// it, so what lies between them is the alert's text alone.
const std::string kAlertHead = R"({"slot":0,"name":"alert","object":"window","args":[")";
const std::string kAlertTail = R"("]})";

}  // namespace

std::string alertLine(const std::string& text) { return kAlertHead + text + kAlertTail; }

std::vector<std::string> alertTexts(const HostRun& run) {
    std::vector<std::string> texts;
    for (const std::string& line : reportLines(run)) {
        // The length check keeps the subtraction below from wrapping around on a line shorter than
        // head and tail together.
        if (line.rfind(kAlertHead, 0) == 0 && line.size() >= kAlertHead.size() + kAlertTail.size())
            texts.push_back(line.substr(kAlertHead.size(), line.size() - kAlertHead.size() - kAlertTail.size()));
    }
    return texts;
}

std::string repeated(const std::string& piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The number makes each piece different: "<i>", "</i>" and 2 give "<i>0</i><i>1</i>".
std::string distinctlyMarked(const std::string& before, const std::string& after, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += before + std::to_string(i) + after;
    return out;
}

}  // namespace lumohosttest

// Median wall times of whole runs of cgiHarbor: unsigned, next to a program that only prints the
// same bytes; signed with the command-handler peer, next to unsigned without peers. The runs of
// each pair alternate, so that a change in the machine's load falls on both.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "CGIClient/cgiHarbor/support/cgi_process.h"

namespace {

struct Run {
    std::string program;
    std::vector<std::string> environment;
    std::string expected;
    std::vector<double> times;
};

bool timeOnce(Run& run) {
    auto start = std::chrono::steady_clock::now();
    ProcessResult result = RunProcess(run.program, run.environment);
    run.times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (result.output == run.expected)
        return true;
    std::fprintf(stderr, "%s: unexpected output\n", run.program.c_str());
    return false;
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Medians of the two, or false when an answer was not the expected one.
bool alternate(Run& first, Run& second, int runs) {
    for (int i = 0; i < runs; ++i)
        if (!timeOnce(first) || !timeOnce(second))
            return false;
    return true;
}

}  // namespace

int main() {
    const int runs = 200;
    TempFolder home;
    home.WriteFile("fenscan.ini", "[INI_CLIENT_SECTION]\nCLIENT_LOCALSERVER_PORT=52201\n");
    const std::string body = "\r\n[INI_CLIENT_SECTION]\r\nCLIENT_LOCALSERVER_PORT=52201\r\n";
    const std::string headers = "Pragma: no-cache\r\nContent-type: text/plain;charset=utf-8\r\n";
    std::vector<std::string> environment = {"LUMO_HOME=" + home.path(), "CGIHARBOR_PIPE_DIR=" + home.path() + "/pipes",
                                            "REQUEST_METHOD=GET", "QUERY_STRING=UID=bench"};

    Run floor{PROCESS_FLOOR_PATH, environment, headers + body, {}};
    Run unsignedRun{CGIHARBOR_PATH, environment, headers + body, {}};
    if (!alternate(unsignedRun, floor, runs))
        return 1;
    std::printf("median of %d runs: cgiHarbor %.3f ms, floor %.3f ms, ratio %.2f\n", runs, median(unsignedRun.times),
                median(floor.times), median(unsignedRun.times) / median(floor.times));

    BackgroundProcess peer;
    if (!peer.Start({CGI_PEERS_PATH, "--cmdh", "--transcript", "/dev/null", "--max-seconds", "600"}, environment))
        return 1;
    environment.back() = "QUERY_STRING=SA_ISR=iss&SA_SN=ser&SA_RN=7";
    Run signedRun{CGIHARBOR_PATH, environment, headers + "SA_SG: c2lnbmF0dXJl\r\nSA_NEW: 1\r\n" + body, {}};
    unsignedRun.times.clear();
    std::vector<std::string> withoutPeers = environment;
    withoutPeers[1] = "CGIHARBOR_PIPE_DIR=" + home.path() + "/no-peers";
    withoutPeers.back() = "QUERY_STRING=UID=bench";
    unsignedRun.environment = withoutPeers;
    if (!alternate(signedRun, unsignedRun, runs))
        return 1;
    peer.Stop();
    std::printf("median of %d runs: signed with the command-handler peer %.3f ms, unsigned without peers %.3f ms, "
                "round trip %.3f ms\n", runs, median(signedRun.times), median(unsignedRun.times),
                median(signedRun.times) - median(unsignedRun.times));
    return 0;
}

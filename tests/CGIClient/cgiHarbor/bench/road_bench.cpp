// Median wall time of whole runs of cgiHarbor, next to a program that only prints the same bytes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "CGIClient/cgiHarbor/support/cgi_process.h"

namespace {

double medianMs(const std::string& program, const std::vector<std::string>& environment, int runs,
                const std::string& expected) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        ProcessResult run = RunProcess(program, environment);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (run.output != expected) {
            std::fprintf(stderr, "%s: unexpected output\n", program.c_str());
            return -1;
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main() {
    TempFolder home;
    home.WriteFile("fenscan.ini", "[INI_CLIENT_SECTION]\nCLIENT_LOCALSERVER_PORT=52201\n");
    const std::string expected = "Pragma: no-cache\r\nContent-type: text/plain;charset=utf-8\r\n\r\n"
                                 "[INI_CLIENT_SECTION]\r\nCLIENT_LOCALSERVER_PORT=52201\r\n";
    std::vector<std::string> environment = {"LUMO_HOME=" + home.path(), "LUMO_PIPE_DIR=" + home.path(),
                                            "REQUEST_METHOD=GET", "QUERY_STRING=UID=bench"};
    const int runs = 200;
    double floor = medianMs(PROCESS_FLOOR_PATH, environment, runs, expected);
    double program = medianMs(CGIHARBOR_PATH, environment, runs, expected);
    std::printf("median of %d runs: cgiHarbor %.3f ms, floor %.3f ms, ratio %.2f\n", runs, program, floor,
                program / floor);
    return program < 0 || floor < 0 ? 1 : 0;
}

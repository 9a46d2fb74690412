// Resident memory of the process in KiB, from /proc: for the tests and benchmarks of page cycles.
#pragma once

#include <fstream>
#include <string>

namespace lumotest {

inline long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

}  // namespace lumotest

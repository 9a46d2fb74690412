// How long the CGI program waits on its peers: a local service's whole reply, and the request
// body on standard input.
#pragma once

#include <chrono>
#include <cstdint>

namespace OS {

constexpr uint32_t kDefaultServiceWaitMs = 30000;
constexpr uint32_t kMaxServiceWaitMs = 600000;

// CGIHARBOR_WAIT_MS when it is a decimal number from 1 to kMaxServiceWaitMs, else the default.
uint32_t serviceWaitMs();

// A point in time that a wait may not pass.
class Deadline {
public:
    explicit Deadline(uint32_t milliseconds);
    // Milliseconds left; 0 once the deadline has passed.
    uint32_t leftMs() const;

private:
    std::chrono::steady_clock::time_point end_;
};

}  // namespace OS

// How long the CGI program waits on its peers: a local service's whole reply, and the request
// body on standard input.
#pragma once

#include <cstdint>

namespace OS {

constexpr uint32_t kDefaultServiceWaitMs = 30000;
constexpr uint32_t kMaxServiceWaitMs = 600000;

// CGIHARBOR_WAIT_MS when it is a decimal number from 1 to kMaxServiceWaitMs, else the default.
uint32_t serviceWaitMs();

}  // namespace OS

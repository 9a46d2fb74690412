/*
 * Accepts digits only; a value that is malformed, zero or too large gives the default, not the
 * nearest limit.
 */
#include "os/service_wait.h"

#include <cstdlib>

namespace OS {

uint32_t serviceWaitMs() {
    const char* text = std::getenv("CGIHARBOR_WAIT_MS");
    if (!text || !*text)
        return kDefaultServiceWaitMs;
    uint64_t value = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return kDefaultServiceWaitMs;
        value = value * 10 + static_cast<uint64_t>(*p - '0');
        // Checking after each digit keeps a long text from overflowing the value.
        if (value > kMaxServiceWaitMs)
            return kDefaultServiceWaitMs;
    }
    return value ? static_cast<uint32_t>(value) : kDefaultServiceWaitMs;
}

}  // namespace OS

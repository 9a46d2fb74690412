/*
 * Writes the reason to standard error, then aborts without running destructors or exit handlers.
 */
#include "os/fatal_error.h"

#include <cstdio>
#include <cstdlib>

namespace OS {

void fatalError(const char* what) {
    std::fprintf(stderr, "fatal error: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace OS

/*
 * Resolves /proc/self/exe; a result that fills the buffer may be cut, so it counts as unknown.
 */
#include "os/module_file.h"

#include <unistd.h>

#include <climits>

namespace OS {

std::string moduleFileName() {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof path)
        return {};
    return std::string(path, static_cast<size_t>(n));
}

}  // namespace OS

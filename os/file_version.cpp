/*
 * Answers version queries from a replaceable lookup or, without one, by comparing the path with
 * that of the running program. The comparison is textual, so a relative path or a link to the
 * program gets no version.
 */
#include "os/file_version.h"

#include <unistd.h>

#include <climits>
#include <mutex>

namespace OS {
namespace {

// The build version of our programs: 1.0.0.0.
constexpr FileVersion kBuildVersion{1u << 16, 0};

std::mutex lookupMutex;
std::function<std::optional<FileVersion>(const std::string&)> replacementLookup;

}  // namespace

std::string runningProgramPath() {
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    // readlink writes no terminator, so the length has to come from its result.
    return std::string(buffer, static_cast<size_t>(n));
}

std::optional<FileVersion> fileVersion(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(lookupMutex);
        // The replacement runs with lookupMutex held, so it must not call fileVersion() or
        // setFileVersionLookup() itself.
        if (replacementLookup)
            return replacementLookup(path);
    }
    if (!path.empty() && path == runningProgramPath())
        return kBuildVersion;
    return std::nullopt;
}

void setFileVersionLookup(std::function<std::optional<FileVersion>(const std::string&)> lookup) {
    std::lock_guard<std::mutex> lock(lookupMutex);
    replacementLookup = std::move(lookup);
}

}  // namespace OS

// The running program's path and the version a file carries.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace OS {

// Two 32-bit words as a Windows version resource holds them: (major << 16 | minor), (build << 16 | revision).
struct FileVersion {
    uint32_t mostSignificant = 0;
    uint32_t leastSignificant = 0;
};

// Full path of the running program, or empty when it cannot be read.
std::string runningProgramPath();

// The version of a file: the running program carries the build version; other files carry none.
std::optional<FileVersion> fileVersion(const std::string& path);

// Replaces the lookup behind fileVersion (tests); an empty function restores the built-in one.
void setFileVersionLookup(std::function<std::optional<FileVersion>(const std::string&)> lookup);

}  // namespace OS

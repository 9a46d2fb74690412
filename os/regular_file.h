// Local files that anybody who can write their folder may have replaced with anything: only a
// regular file is read, opened without blocking (a FIFO or a device cannot hold the open), up to a
// size cap and within a deadline.
#pragma once

#include <cstdint>
#include <string>

#include "os/deadline.h"

namespace OS {

// The largest settings file (fenscan.ini, a registry key file) that is read.
constexpr uint64_t kMaxSettingsFileBytes = uint64_t(1) << 20;

// A descriptor reading the regular file at path, -1 for anything else: nothing there, no right to
// read it, a FIFO, a device, a folder, and a symbolic link unless followLinks. It stays non-blocking:
// a regular file of a special file system whose read would wait (/proc/kmsg) fails the read instead.
int openRegularFile(const std::string& path, bool followLinks);

// The whole content of the regular file at path when it holds at most maxBytes and is read before
// the deadline passes; false (bytes untouched) otherwise, as for a missing file.
bool readRegularFile(const std::string& path, uint64_t maxBytes, const Deadline& deadline, std::string& bytes);

}  // namespace OS

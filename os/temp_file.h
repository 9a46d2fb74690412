// Unique temporary files, private to this user from the moment they exist.
#pragma once

#include <cstdio>
#include <string>

namespace OS {

// Creates folder/PREFIXxxxxxx with mode 0600 and opens it for writing in binary mode; null (and
// no file left behind) on failure.
std::FILE* createTempFile(const std::string& folder, const std::string& prefix, std::string& path);

// Opens an existing regular file for binary reading without following a symbolic link. Anything
// else (a FIFO, a device, a folder) gives null at once.
std::FILE* openFileForReading(const std::string& path);

bool removeFile(const std::string& path);

}  // namespace OS

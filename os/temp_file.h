// Unique temporary files, private to this user from the moment they exist.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "os/deadline.h"

namespace OS {

// Creates folder/PREFIXxxxxxx with mode 0600 and opens it for writing in binary mode; null (and
// no file left behind) on failure.
std::FILE* createTempFile(const std::string& folder, const std::string& prefix, std::string& path);

// Opens an existing regular file for binary reading without following a symbolic link. Anything
// else (a FIFO, a device, a folder) gives null at once.
std::FILE* openFileForReading(const std::string& path);

// The bytes between the read position of a file opened for reading and its end as it is now; 0 when
// that cannot be told.
uint64_t bytesLeftToRead(std::FILE* file);

// Reads up to count bytes in pieces, each begun only while the deadline has time left: the bytes
// read, fewer at the file's end, on an error or once the deadline has passed.
size_t readWithin(std::FILE* file, void* bytes, size_t count, const Deadline& deadline);

bool removeFile(const std::string& path);

// A folder as the system resolves it: "//" and "." collapsed, links and ".." followed as they lie on
// the disk, a missing tail taken lexically, no closing slash; empty on failure.
std::string resolvedFolder(const std::string& folder);

}  // namespace OS

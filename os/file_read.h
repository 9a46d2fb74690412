// Reading whole files below a root directory that no path can leave.
#pragma once

#include <string>

namespace OS {

enum class FileReadResult { read, missing, notReadable };

// Reads relativePath below root (null: the working directory) with RESOLVE_BENEATH, so neither
// "..", an absolute path nor a symbolic link can lead out of it. A directory exists but is not
// readable.
FileReadResult readFileBeneath(const char* root, const std::string& relativePath, std::string* bytes);

}  // namespace OS

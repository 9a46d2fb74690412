// Reading the file the demo host runs.
#pragma once

#include <string>

namespace lumohost {

enum class FileKind { javaScript, page };

// .htm and .html files are pages; everything else runs as JavaScript.
FileKind fileKind(const std::string& path);
// The file's bytes; false when it is not a regular file or cannot be read.
bool readFile(const std::string& path, std::string* bytes);

}  // namespace lumohost

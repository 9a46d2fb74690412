/*
 * Sorts paths into pages and scripts by the lower-cased text after the last dot, and reads whole
 * files as unconverted bytes.
 */
#include "tools/lumo-host/script_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace lumohost {

FileKind fileKind(const std::string& path) {
    const size_t dot = path.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "htm" || extension == "html" ? FileKind::page : FileKind::javaScript;
}

bool readFile(const std::string& path, std::string* bytes) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    // An empty file makes this insertion set failbit on content, not on in, so it still counts as
    // read and gives an empty string.
    content << in.rdbuf();
    if (in.bad())
        return false;
    *bytes = content.str();
    return true;
}

}  // namespace lumohost

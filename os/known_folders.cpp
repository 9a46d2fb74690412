/*
 * Picks each folder from environment variables, treating an empty variable like an unset one, and
 * confirms that it is a directory. The caller's string is written only on success.
 */
#include "os/known_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace OS {

namespace {

bool isFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

bool internetCacheFolder(std::string& folder) {
    std::string path = environment("XDG_CACHE_HOME");
    if (path.empty()) {
        const std::string home = environment("HOME");
        if (home.empty())
            return false;
        path = home + "/.cache";
    }
    // mkdir makes only the last component, so a missing parent is a failure. EEXIST may also mean
    // a plain file, which the folder check below turns away.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    if (!isFolder(path))
        return false;
    folder = path;
    return true;
}

bool tempFolder(std::string& folder) {
    std::string path = environment("TMPDIR");
    if (path.empty())
        path = "/tmp";
    if (!isFolder(path))
        return false;
    folder = path;
    return true;
}

}  // namespace OS

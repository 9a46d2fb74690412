#include "ipc/spill_folder.h"

#include <filesystem>

#include "os/known_folders.h"
#include "os/registry.h"

namespace SpillFolder {

namespace {

constexpr char kProductKey[] = "SOFTWARE\\Vantor\\Fenwatch\\service\\Information";
constexpr char kLocalPathValue[] = "Local_Path";
constexpr size_t kLocalPathMaxBytes = 1042;

bool FromProductKey(std::string& folder) {
    OS::RegistryKey key;
    std::string localPath;
    if (!key.openLocalMachine(kProductKey) ||
        !key.readString(kLocalPathValue, kLocalPathMaxBytes, localPath) || localPath.empty())
        return false;
    if (localPath.back() != '/')
        localPath += '/';
    folder = localPath + "temp";
    return true;
}

// The folder as the system resolves it: links and ".." as they lie on the disk, a missing tail
// lexically; empty on failure.
std::filesystem::path Resolved(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return {};
    return resolved.has_filename() ? resolved : resolved.parent_path();  // no closing slash
}

}  // namespace

bool Find(std::string& folder) {
    return FromProductKey(folder) || OS::internetCacheFolder(folder) || OS::tempFolder(folder);
}

bool HoldsFile(const std::string& path, std::string& normalPath) {
    std::string folder;
    if (path.find('\0') != std::string::npos || !Find(folder))
        return false;
    // Both folders resolved, so that a link in either leads where it points and a file reached
    // through a link out of the folder is not in it.
    const std::filesystem::path given(path);
    const std::filesystem::path name = given.filename();
    const std::filesystem::path resolvedFolder = Resolved(folder);
    if (name.string().rfind(kFilePrefix, 0) != 0 || resolvedFolder.empty() ||
        Resolved(given.parent_path()) != resolvedFolder)
        return false;
    normalPath = (resolvedFolder / name).string();
    return true;
}

}  // namespace SpillFolder

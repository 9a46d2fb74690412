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

}  // namespace

bool Find(std::string& folder) {
    return FromProductKey(folder) || OS::internetCacheFolder(folder) || OS::tempFolder(folder);
}

bool HoldsFile(const std::string& path, std::string& normalPath) {
    std::string folder;
    if (path.find('\0') != std::string::npos || !Find(folder))
        return false;
    std::filesystem::path normalFolder = std::filesystem::path(folder).lexically_normal();
    if (!normalFolder.has_filename())
        normalFolder = normalFolder.parent_path();  // a folder given with a closing slash
    const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
    if (normal.parent_path() != normalFolder || normal.filename().string().rfind(kFilePrefix, 0) != 0)
        return false;
    normalPath = normal.string();
    return true;
}

}  // namespace SpillFolder

#include "ipc/spill_folder.h"

#include "os/known_folders.h"
#include "os/registry.h"
#include "os/temp_file.h"

namespace SpillFolder {

namespace {

constexpr char kProductKey[] = "SOFTWARE\\Vantor\\Fenwatch\\service\\Information";
constexpr char kLocalPathValue[] = "Local_Path";
constexpr size_t kLocalPathMaxBytes = 1042;

bool FromProductKey(const OS::Deadline& deadline, std::string& folder) {
    OS::RegistryKey key;
    std::string localPath;
    if (!key.openLocalMachine(kProductKey, deadline) ||
        !key.readString(kLocalPathValue, kLocalPathMaxBytes, localPath) || localPath.empty())
        return false;
    if (localPath.back() != '/')
        localPath += '/';
    folder = localPath + "temp";
    return true;
}

}  // namespace

bool Find(const OS::Deadline& deadline, std::string& folder) {
    if (FromProductKey(deadline, folder))
        return true;
    // A key not read in time is no missing key: the folders that stand in for one are not its.
    return deadline.leftMs() != 0 && (OS::internetCacheFolder(folder) || OS::tempFolder(folder));
}

bool HoldsFile(const std::string& path, const OS::Deadline& deadline, std::string& normalPath) {
    std::string folder;
    if (path.find('\0') != std::string::npos || !Find(deadline, folder))
        return false;
    // Both folders resolved, so that a link in either leads where it points and a file reached
    // through a link out of the folder is not in it.
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string resolvedFolder = OS::resolvedFolder(folder);
    if (name.rfind(kFilePrefix, 0) != 0 || resolvedFolder.empty() || slash == std::string::npos ||
        OS::resolvedFolder(path.substr(0, slash + 1)) != resolvedFolder)
        return false;
    normalPath = resolvedFolder + "/" + name;
    return true;
}

}  // namespace SpillFolder

#include "ipc/spill_folder.h"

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

bool HoldsFile(const std::string& path) {
    std::string folder;
    if (!Find(folder))
        return false;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const std::string start = folder + "/" + kFilePrefix;
    if (path.compare(0, start.size(), start) != 0)
        return false;
    const std::string rest = path.substr(folder.size() + 1);
    return rest.find('/') == std::string::npos && rest.find('\0') == std::string::npos;
}

}  // namespace SpillFolder

// A format-1 pattern pack built in memory from the files of a folder, as a host would hold one.
#pragma once

#include <string>
#include <vector>

#include "lumo64.h"

namespace lumohost {

class FolderPack {
public:
    // Index mode: every regular file below folder, named relative to it with '\' separators.
    // File mode: no index, the folder is the root of the names.
    bool load(const std::string& folder, bool fileMode, std::string* error);
    const LumoPatternPack* pack() const { return &pack_; }

private:
    std::string root_;
    std::vector<std::string> names_;
    std::vector<unsigned char> buffer_;
    std::vector<LumoPatternEntry> entries_;
    LumoPatternPack pack_{};
};

}  // namespace lumohost

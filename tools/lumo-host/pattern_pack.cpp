/*
 * Builds a pattern pack whose raw pointers lead into strings and vectors held by the same object.
 * File mode stores only the root path; index mode reads the files, sorts them by name and joins
 * them in one buffer. The pack is therefore good only while its FolderPack lives and stays in
 * place.
 */
#include "tools/lumo-host/pattern_pack.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "tools/lumo-host/script_file.h"

namespace lumohost {

bool FolderPack::load(const std::string& folder, bool fileMode, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code failure;
    if (!fs::is_directory(folder, failure)) {
        *error = folder + " is not a folder";
        return false;
    }
    root_ = folder;
    pack_.fileMode = fileMode ? 1 : 0;
    pack_.fileRoot = root_.c_str();
    if (fileMode)
        return true;
    std::vector<std::pair<std::string, std::string>> files;
    for (fs::recursive_directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
        if (!it->is_regular_file())
            continue;
        std::string name = fs::relative(it->path(), folder).generic_string();
        std::replace(name.begin(), name.end(), '/', '\\');
        std::string bytes;
        if (!readFile(it->path().string(), &bytes)) {
            *error = "cannot read " + it->path().string();
            return false;
        }
        files.emplace_back(std::move(name), std::move(bytes));
    }
    std::sort(files.begin(), files.end());
    for (auto& [name, bytes] : files) {
        names_.push_back(name);
        // The offset is the buffer's size before the file is appended: files of 3 and 5 bytes get
        // offsets 0 and 3.
        entries_.push_back({nullptr, static_cast<uint32_t>(bytes.size()), static_cast<uint32_t>(buffer_.size())});
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    }
    // Name pointers wait until names_ has stopped growing, since a reallocation moves the strings
    // and may move their characters.
    for (size_t i = 0; i < entries_.size(); ++i)
        entries_[i].name = names_[i].c_str();
    pack_.index = {entries_.data(), entries_.size()};
    pack_.base = buffer_.data();
    return true;
}

}  // namespace lumohost

// Test helpers: a private temporary folder and environment settings undone at scope end.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace TestEnv {

// Owns a fresh folder under the system's temporary directory and deletes it with its content at
// scope end. It cannot be copied, since two owners would delete the same folder.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumo-test-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        // mkdtemp writes the final name over the X's in place, so it needs a writable buffer that
        // ends in a NUL.
        name.push_back('\0');
        path_ = ::mkdtemp(name.data());
    }
    ~TempDir() {
        // With an error_code a failed removal does not throw, which in a destructor would end the
        // program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Sets (or, with nullopt, unsets) a variable and restores the old value at scope end.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied before apply runs, because setenv may invalidate the pointer from getenv. If the
        // variable was unset, old_ stays empty and the destructor unsets it again.
        if (const char* old = std::getenv(name))
            old_ = old;
        apply(value);
    }
    ~ScopedEnv() { apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void apply(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name_.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    std::string name_;
    std::optional<std::string> old_;
};

// Creates missing parent folders first and replaces existing content; binary mode writes the bytes
// unchanged.
inline void writeFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Reports on a link itself, not its target, and masks out the file type so that only the
// permission and special mode bits remain.
inline mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

}  // namespace TestEnv

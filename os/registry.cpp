/*
 * Loads a key's text file into name and value pairs and answers lookups from them.
 * openLocalMachine must come before readString, and later changes to the file stay unseen until
 * the key is opened again. After a failed open the key holds no values.
 */
#include "os/registry.h"

#include <cstdlib>
#include <sstream>

#include "os/regular_file.h"
#include "os/utf8_conversion.h"

namespace OS {

namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The key's file below the hive's folder, or empty for a path that could leave it.
std::string keyFileRelativePath(const std::string& keyPath) {
    std::string relative;
    std::istringstream parts(keyPath);
    std::string part;
    while (std::getline(parts, part, '\\')) {
        // A slash inside a part would add folder levels that the test for ".." does not see, as in
        // "a/../../b".
        if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos)
            return {};
        relative += "/" + part;
    }
    return relative;
}

}  // namespace

std::string lumoHome() {
    const char* configured = std::getenv("LUMO_HOME");
    return configured && *configured ? configured : kDefaultLumoHome;
}

bool RegistryKey::openLocalMachine(const std::string& keyPath, const Deadline& deadline) {
    values_.clear();
    const std::string relative = keyFileRelativePath(keyPath);
    std::string content;
    if (relative.empty() ||
        !readRegularFile(lumoHome() + "/registry/HKEY_LOCAL_MACHINE" + relative, kMaxSettingsFileBytes, deadline,
                         content))
        return false;
    std::istringstream file(content);
    std::string line;
    while (std::getline(file, line)) {
        // Lets files with CRLF line ends work; the carriage return would otherwise become part of
        // the value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The first equals sign splits the line, so "A=b=c" gives "A" and "b=c". Spaces are kept,
        // and lines without the sign are skipped.
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            values_.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return true;
}

bool RegistryKey::readString(const std::string& valueName, size_t maxBytes, std::string& value) const {
    for (const auto& [name, text] : values_) {
        // The first matching name decides, even when its value turns out too long; later
        // duplicates are not reached.
        if (!sameIgnoringCase(name, valueName))
            continue;
        // "abc" needs (3 + 1) * 2 = 8 bytes.
        if ((wideFromUtf8(text).size() + 1) * 2 > maxBytes)
            return false;
        value = text;
        return true;
    }
    return false;
}

}  // namespace OS

/*
 * Looks up one key in an INI file that is read whole into memory first, under a size limit and a
 * deadline. lookUp() walks the lines, tracking whether it is inside the wanted section, and
 * getPrivateProfileString() falls back to the default and cuts the result to the buffer.
 */
#include "os/ini_file.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>

#include "os/regular_file.h"

namespace OS {

namespace {

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Only a matching pair goes, and only once; a lone quote character is too short to be a pair and
// stays.
std::string unquoted(const std::string& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool sameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

std::optional<std::string> lookUp(const char* section, const char* key, const char* path, const Deadline& deadline) {
    std::string content;
    if (!readRegularFile(path, kMaxSettingsFileBytes, deadline, content))
        return std::nullopt;
    std::istringstream file(content);
    bool inSection = false;
    bool sectionSeen = false;
    std::string line;
    while (std::getline(file, line)) {
        // Trimming also removes the carriage return that getline leaves on lines ending in CR LF.
        std::string text = trimmed(line);
        if (text.empty() || text[0] == ';')
            continue;
        if (text[0] == '[') {
            size_t close = text.find(']');
            // For "[Main]" the bracket is at 5, so 4 characters from position 1 give "Main".
            // Without a closing bracket the rest of the line is the name.
            std::string name = trimmed(text.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            // Any header after the matching section ends the search for good, so a second section
            // of the same name is not merged in.
            if (inSection)
                sectionSeen = true;
            inSection = !sectionSeen && sameName(name, section);
            continue;
        }
        if (!inSection)
            continue;
        // The first equals sign splits the line, so a value may itself contain more of them.
        size_t equals = text.find('=');
        if (equals == std::string::npos)
            continue;
        if (sameName(trimmed(text.substr(0, equals)), key))
            return unquoted(trimmed(text.substr(equals + 1)));
    }
    return std::nullopt;
}

}  // namespace

int getPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                            int size, const char* path, const Deadline& deadline) {
    if (!buffer || size <= 0)
        return 0;
    std::optional<std::string> found;
    if (section && key && path)
        found = lookUp(section, key, path, deadline);
    // The default is copied as given, neither trimmed nor unquoted.
    std::string value = found ? *found : std::string(defaultValue ? defaultValue : "");
    // With size 4, "hello" is cut to "hel" plus the terminator, and 3 is returned.
    size_t count = std::min(value.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, value.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

}  // namespace OS

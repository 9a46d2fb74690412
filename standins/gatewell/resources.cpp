/*
 * Loads numbered strings from a file named after the running program into one shared map and looks
 * them up by id. It also reports the home folder and picks the output encoding.
 */
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "gatewell.h"
#include "os/module_file.h"
#include "os/product_folders.h"

namespace {

std::map<int, std::string>& resourceStrings() {
    static std::map<int, std::string> strings;
    return strings;
}

// "id=text" lines; others are skipped.
void readResourceLine(const std::string& line) {
    size_t equals = line.find('=');
    // A leading '=' needs its own test: strtol would stop at position 0, match the check below and
    // store the text under id 0.
    if (equals == std::string::npos || equals == 0)
        return;
    char* end = nullptr;
    long id = std::strtol(line.c_str(), &end, 10);
    // The number must end right at the '=': "12=abc" is taken, "12 =abc" and "x=abc" are skipped.
    if (end != line.c_str() + equals)
        return;
    std::string text = line.substr(equals + 1);
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    // When an id occurs twice, the later line wins.
    resourceStrings()[static_cast<int>(id)] = text;
}

}  // namespace

bool loadResource() {
    std::string program = OS::moduleFileName();
    if (program.empty())
        return false;
    std::ifstream file(program + ".res", std::ios::binary);
    if (!file)
        return false;
    // Reached only once the file is open, so a failed open keeps the strings loaded before.
    resourceStrings().clear();
    std::string line;
    while (std::getline(file, line))
        readResourceLine(line);
    return !file.bad();
}

void freeResource() { resourceStrings().clear(); }

const char* getResourceString(int id) {
    // The pointer handed out belongs to the map and is invalid after the next successful open in
    // loadResource or after freeResource.
    auto found = resourceStrings().find(id);
    return found == resourceStrings().end() ? "" : found->second.c_str();
}

int getHomeDir(char* buffer, int size) {
    std::string home = OS::productHome();
    if (!buffer || size <= 0 || home.size() >= static_cast<size_t>(size))
        return 0;
    std::memcpy(buffer, home.c_str(), home.size() + 1);
    return static_cast<int>(home.size());
}

OutputStreamConverter::OutputStreamConverter(const char* encodingName, std::ostream*)
    : encoding_(encodingName && strcasecmp(encodingName, "utf-8") == 0 ? CHARENC_UTF8 : CHARENC_ANSI) {}

// A read-only stand-in for the registry's local-machine hive.
//
// Each key is a text file under $LUMO_HOME/registry/HKEY_LOCAL_MACHINE (LUMO_HOME defaults to
// /opt/lumo64), its path made of the key's backslash-separated parts, e.g.
// SOFTWARE/Vantor/Fenwatch/service/Information. Each line of the file is one string value,
// "Name=Value" in UTF-8; value names are matched without regard to ASCII case.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "os/deadline.h"

namespace OS {

constexpr char kDefaultLumoHome[] = "/opt/lumo64";

std::string lumoHome();

class RegistryKey {
public:
    // False when the key does not exist or its path has an empty, "." or ".." part, and when its
    // file is no regular file, holds more than kMaxSettingsFileBytes or is not read before the
    // deadline (regular_file.h).
    bool openLocalMachine(const std::string& keyPath, const Deadline& deadline);
    // False when the value is missing or needs more than maxBytes as UTF-16 with its terminator.
    bool readString(const std::string& valueName, size_t maxBytes, std::string& value) const;

private:
    std::vector<std::pair<std::string, std::string>> values_;
};

}  // namespace OS

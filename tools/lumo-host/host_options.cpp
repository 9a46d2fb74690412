/*
 * Turns the command line into a HostOptions, and the text value of a parser option into the raw
 * bytes handed to the library. Arguments are read from left to right and written to *options at
 * once, so after a failure some fields may already be set. For N=VALUE only N is checked during
 * parsing; VALUE stays text until parserOptionBytes converts it by the option's width. Numbers in
 * both steps go through parseInteger.
 */
#include "tools/lumo-host/host_options.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace lumohost {

namespace {

// Base 0 lets the prefix choose the radix: "0x10" is 16 and "010" is 8. *value may be overwritten
// even when the result is false.
bool parseInteger(const std::string& text, long long minimum, long long maximum, long long* value) {
    // strtoll would read empty text as 0 with nothing left over, so it has to be refused here.
    if (text.empty())
        return false;
    // strtoll sets errno on overflow but does not clear it, so an older error would otherwise
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    *value = std::strtoll(text.c_str(), &end, 0);
    // Requiring the end of the text refuses trailing characters, as in "10ms".
    return !errno && !*end && *value >= minimum && *value <= maximum;
}

// Replaces the old contents with the value in the machine's own byte order. The width comes from
// T, so callers cast to the exact type first: an int32_t of 5 gives 05 00 00 00 on a little-endian
// machine.
template <typename T>
void appendBytes(T value, std::vector<unsigned char>* bytes) {
    const auto* raw = reinterpret_cast<const unsigned char*>(&value);
    bytes->assign(raw, raw + sizeof value);
}

}  // namespace

bool parserOptionBytes(int option, const std::string& value, std::vector<unsigned char>* bytes) {
    long long number = 0;
    switch (option) {
    case 2:
        // The text goes without a terminating null, and an empty value gives no bytes at all.
        bytes->assign(value.begin(), value.end());
        return true;
    case 3:
        if (!parseInteger(value, 0, 255, &number))
            return false;
        appendBytes(static_cast<uint8_t>(number), bytes);
        return true;
    case 9:
    case 11:
    case 12:
        if (!parseInteger(value, INT64_MIN, INT64_MAX, &number))
            return false;
        appendBytes(static_cast<int64_t>(number), bytes);
        return true;
    default:
        // Option numbers without a case of their own are not refused here; they are taken as
        // 32-bit integers.
        if (!parseInteger(value, INT32_MIN, INT32_MAX, &number))
            return false;
        appendBytes(static_cast<int32_t>(number), bytes);
        return true;
    }
}

bool parseHostOptions(int argc, char** argv, HostOptions* options, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A flag that lacks its value matches no branch of its own and ends in the "unknown or
        // incomplete" message. When a value is there it is taken even if it starts with a dash.
        const bool hasValue = i + 1 < argc;
        long long number = 0;
        if (arg == "--timeout" && hasValue) {
            if (!parseInteger(argv[++i], -1, INT32_MAX, &number)) {
                *error = "--timeout takes milliseconds (-1: no limit)";
                return false;
            }
            options->timeoutMs = static_cast<int>(number);
        } else if (arg == "--option" && hasValue) {
            const std::string setting = argv[++i];
            // The split is at the first '=', so "2=a=b" gives option 2 the value "a=b".
            const size_t equals = setting.find('=');
            if (equals == std::string::npos || !parseInteger(setting.substr(0, equals), INT32_MIN, INT32_MAX, &number)) {
                *error = "--option takes N=VALUE";
                return false;
            }
            options->parserOptions.emplace_back(static_cast<int>(number), setting.substr(equals + 1));
        } else if (arg == "--quiet-log" && hasValue) {
            if (!parseInteger(argv[++i], 0, 5, &number)) {
                *error = "--quiet-log takes a level from 0 to 5";
                return false;
            }
            options->quietLogBelow = static_cast<int>(number);
        } else if ((arg == "--pack" || arg == "--pack-files") && hasValue) {
            // Both flags write the same two fields, so the last one given decides folder and mode
            // together.
            options->packDir = argv[++i];
            options->packFileMode = arg == "--pack-files";
        } else if (arg == "--url" && hasValue) {
            options->url = argv[++i];
        } else if (arg == "--lib" && hasValue) {
            options->library = argv[++i];
        } else if (arg == "--html") {
            options->html = true;
        } else if (arg == "--chunk" && hasValue) {
            // 0 is refused because it already stands for no chunking.
            if (!parseInteger(argv[++i], 1, INT32_MAX, &number)) {
                *error = "--chunk takes a positive number of units";
                return false;
            }
            options->chunk = static_cast<size_t>(number);
        } else if (arg == "--attr" && hasValue) {
            options->attrs.push_back(argv[++i]);
        } else if (arg.size() > 1 && arg[0] == '-') {
            *error = "unknown or incomplete option " + arg;
            return false;
        } else if (options->file.empty()) {
            // A lone "-" is too short for the flag test above and is taken as a file name.
            options->file = arg;
        } else {
            *error = "only one file can be scanned";
            return false;
        }
    }
    if (options->file.empty()) {
        *error = "no file given";
        return false;
    }
    return true;
}

}  // namespace lumohost

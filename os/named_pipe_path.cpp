/*
 * Maps a pipe path to a socket file and checks the directory that holds it. The name is converted
 * to UTF-8, lower-cased and escaped, and shortened with a hash if it does not fit. Both public
 * checks read the directory from the environment anew, so the variable must stay the same between
 * them.
 */
#include "os/named_pipe_path.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "os/named_pipe_error.h"
#include "os/utf8_conversion.h"

namespace OS {

namespace {

constexpr char16_t kPipePrefix[] = u"\\\\.\\pipe\\";
// One byte stays free for the terminating zero: on Linux 107 of 108.
constexpr size_t kSocketPathRoom = sizeof(sockaddr_un::sun_path) - 1;
constexpr size_t kHashTextLength = 17;  // "~" and 16 hex digits

bool keptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' || c == '-' ||
           c == '.';
}

std::string escapedName(const std::string& utf8Name) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < utf8Name.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8Name[i]);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c - 'A' + 'a');
        // Escaping a leading dot keeps "." and ".." from naming a directory: ".." becomes "%2E.".
        // A "%" is escaped too, so a plain name cannot equal an escaped one.
        if (keptAsIs(c) && !(i == 0 && c == '.')) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

uint64_t fnv1a64(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

}  // namespace

std::string pipeDirectory() {
    const char* configured = std::getenv("CGIHARBOR_PIPE_DIR");
    return configured && *configured ? configured : kDefaultPipeDirectory;
}

bool pipeSocketPath(const std::u16string& pipePath, std::string& socketPath) {
    const std::u16string prefix(kPipePrefix);
    if (pipePath.compare(0, prefix.size(), prefix) != 0 || pipePath.size() == prefix.size())
        return failWith(kErrorFileNotFound);
    const std::string directory = pipeDirectory() + "/";
    // Guarantees room for the hash and at least one character of the name, so the subtraction
    // below cannot wrap around.
    if (directory.size() + kHashTextLength + 1 > kSocketPathRoom)
        return failWith(kErrorFilenameTooLong);
    std::string name = escapedName(utf8FromWide(pipePath.substr(prefix.size())));
    const size_t room = kSocketPathRoom - directory.size();
    if (name.size() > room) {
        char hashText[kHashTextLength + 1];
        std::snprintf(hashText, sizeof hashText, "~%016llx",
                      static_cast<unsigned long long>(fnv1a64(name)));
        // With "/run/cgiharbor/" (15 bytes) 92 remain, so 75 characters of the name precede the
        // hash. The hash covers the whole escaped name, which tells apart long names with the same
        // start.
        name = name.substr(0, room - kHashTextLength) + hashText;
    }
    socketPath = directory + name;
    return true;
}

bool checkPipeDirectory(bool create) {
    const std::string directory = pipeDirectory();
    if (create && ::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
        return failWithErrno();
    struct stat info;
    if (::lstat(directory.c_str(), &info) != 0)
        return failWithErrno();
    const bool ownerTrusted = info.st_uid == ::geteuid() || info.st_uid == 0;
    // Only write permission for group and others counts: mode 0755 passes, 0775 does not.
    if (!S_ISDIR(info.st_mode) || !ownerTrusted || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return failWith(kErrorAccessDenied);
    return true;
}

}  // namespace OS

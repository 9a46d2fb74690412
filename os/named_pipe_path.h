// Where named pipes live: one private directory of Unix-domain sockets, one socket file per pipe.
//
// The directory is CGIHARBOR_PIPE_DIR, or /run/cgiharbor when that is unset or empty. Servers
// create it with mode 0700; both ends refuse it unless it is a directory owned by this user or
// by root that no other user can write to. The services and this program therefore run as the
// same user (or the services as root).
#pragma once

#include <string>

namespace OS {

constexpr char kDefaultPipeDirectory[] = "/run/cgiharbor";

std::string pipeDirectory();

// The socket file of a pipe path "\\.\pipe\NAME". NAME is matched without regard to ASCII case,
// as pipe names are; bytes outside [a-z0-9 ._-] are written as %XX, and a name too long for a
// socket address keeps a readable start followed by a hash of the whole name. False, with the
// last error set, for a path without the pipe prefix or a directory too long for any name.
bool pipeSocketPath(const std::u16string& pipePath, std::string& socketPath);

// Checks the directory, creating it (mode 0700) when asked; false with the last error set.
bool checkPipeDirectory(bool create);

}  // namespace OS

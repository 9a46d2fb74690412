// The numeric host text of a socket address.
#pragma once

#include <sys/socket.h>

#include <string>

namespace OS {

// getnameinfo with a numeric host and no service; false (and an empty text) on failure,
// with the resolver's result in error.
bool numericHostText(const sockaddr* address, socklen_t length, std::string& text, int& error);

}  // namespace OS

/*
 * Wraps getnameinfo without any name lookup; a text of more than 64 characters fails.
 */
#include "os/numeric_host.h"

#include <netdb.h>

namespace OS {

bool numericHostText(const sockaddr* address, socklen_t length, std::string& text, int& error) {
    char host[65] = {};
    error = ::getnameinfo(address, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST);
    text = error == 0 ? host : "";
    return error == 0;
}

}  // namespace OS

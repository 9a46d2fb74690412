#include "cgi_request.h"

#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace gatewell {

namespace {

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

bool isFormContentType(const std::string& type) {
    static const char kForm[] = "application/x-www-form-urlencoded";
    size_t size = sizeof kForm - 1;
    if (type.size() < size || strncasecmp(type.c_str(), kForm, size) != 0)
        return false;
    size_t rest = type.find_first_not_of(" \t", size);
    return rest == std::string::npos || type[rest] == ';';
}

// The declared body size: absent means none; anything but decimal digits is refused.
std::optional<size_t> bodySize(const std::optional<std::string>& contentLength) {
    if (!contentLength || contentLength->empty())
        return 0;
    size_t size = 0;
    for (char c : *contentLength) {
        if (c < '0' || c > '9')
            return std::nullopt;
        size = size * 10 + static_cast<size_t>(c - '0');
        if (size > kMaxBodyBytes)
            return std::nullopt;
    }
    return size;
}

std::optional<std::string> readExactly(int fd, size_t size) {
    std::string body(size, '\0');
    size_t done = 0;
    while (done < size) {
        ssize_t n = read(fd, &body[done], size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        done += static_cast<size_t>(n);
    }
    return body;
}

}  // namespace

RequestEnvironment RequestEnvironment::fromProcess() {
    return {variable("REQUEST_METHOD"), variable("QUERY_STRING"), variable("CONTENT_TYPE"),
            variable("CONTENT_LENGTH")};
}

std::optional<std::vector<FormField>> readRequestFields(const RequestEnvironment& env, int bodyFd,
                                                        std::string* rawBody) {
    if (!env.method)
        return std::nullopt;
    if (strcasecmp(env.method->c_str(), "GET") == 0 || strcasecmp(env.method->c_str(), "HEAD") == 0)
        return decodeFormFields(env.queryString.value_or(""));
    if (strcasecmp(env.method->c_str(), "POST") != 0 || !isFormContentType(env.contentType.value_or("")))
        return std::nullopt;
    auto size = bodySize(env.contentLength);
    if (!size)
        return std::nullopt;
    auto body = readExactly(bodyFd, *size);
    if (!body)
        return std::nullopt;
    if (rawBody)
        *rawBody = *body;
    return decodeFormFields(*body);
}

}  // namespace gatewell

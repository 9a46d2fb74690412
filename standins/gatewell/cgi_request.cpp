/*
 * Turns one CGI request into decoded form fields. The environment is captured first, then the
 * method picks the source: the query string for GET and HEAD, or the body descriptor for a POST
 * with a form content type. Failures come back as nullopt, which differs from an empty field list,
 * the result of a request without fields.
 */
#include "cgi_request.h"

#include <poll.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "os/deadline.h"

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
    // Only blanks or a parameter may follow the type: "; charset=utf-8" passes, while a longer
    // type name that merely starts the same is refused.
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
        // Checking after each digit keeps size small enough that the multiplication cannot
        // overflow, however long the number. 65536 passes; 65537 is refused at its last digit.
        if (size > kMaxBodyBytes)
            return std::nullopt;
    }
    return size;
}

// True when fd has bytes (or its end) before the deadline.
bool readableBefore(int fd, const OS::Deadline& deadline) {
    for (;;) {
        pollfd entry{fd, POLLIN, 0};
        int ready = poll(&entry, 1, deadline.leftMs());
        // Only an interrupted poll is repeated, with the time still left. End of input also counts
        // as ready, and the read that follows then reports it.
        if (ready >= 0 || errno != EINTR)
            return ready > 0;
    }
}

// The size bytes, all before the deadline; nullopt when the input ends or stalls first.
std::optional<std::string> readExactly(int fd, size_t size, const OS::Deadline& deadline) {
    std::string body(size, '\0');
    size_t done = 0;
    // A size of 0 skips the loop and gives an empty body without touching fd.
    while (done < size) {
        if (!readableBefore(fd, deadline))
            return std::nullopt;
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
    // The values follow the order of the struct's fields; the first four share one type, so a swap
    // would still compile.
    return {variable("REQUEST_METHOD"), variable("QUERY_STRING"), variable("CONTENT_TYPE"),
            variable("CONTENT_LENGTH"), OS::serviceWaitMs()};
}

std::optional<std::vector<FormField>> readRequestFields(const RequestEnvironment& env, int bodyFd) {
    if (!env.method)
        return std::nullopt;
    if (strcasecmp(env.method->c_str(), "GET") == 0 || strcasecmp(env.method->c_str(), "HEAD") == 0)
        return decodeFormFields(env.queryString.value_or(""));
    if (strcasecmp(env.method->c_str(), "POST") != 0 || !isFormContentType(env.contentType.value_or("")))
        return std::nullopt;
    auto size = bodySize(env.contentLength);
    // Tests whether a size was obtained, not whether it is zero: a POST without a length goes on
    // with an empty body.
    if (!size)
        return std::nullopt;
    auto body = readExactly(bodyFd, *size, OS::Deadline(env.bodyWaitMs));
    if (!body)
        return std::nullopt;
    return decodeFormFields(*body);
}

}  // namespace gatewell

// Reading the variables of one CGI/1.1 request.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "form_decoding.h"
#include "os/service_wait.h"

namespace gatewell {

constexpr size_t kMaxBodyBytes = 64 * 1024;

// The request's meta-variables; an absent one is nullopt.
struct RequestEnvironment {
    std::optional<std::string> method;
    std::optional<std::string> queryString;
    std::optional<std::string> contentType;
    std::optional<std::string> contentLength;
    // The whole body must arrive within this wait, else it counts as short.
    uint32_t bodyWaitMs = OS::kDefaultServiceWaitMs;

    static RequestEnvironment fromProcess();
};

// The decoded fields, reading a POST body from bodyFd; null when the request cannot be read.
std::optional<std::vector<FormField>> readRequestFields(const RequestEnvironment& env, int bodyFd);

}  // namespace gatewell

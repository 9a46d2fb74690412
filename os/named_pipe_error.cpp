/*
 * Translates errno values into Windows codes through a table and keeps the latest code for each
 * thread. The fail functions store a code and return false, so a failing function can end in one
 * return statement. A stored code stays until the thread stores another, so it only means
 * something after a failure.
 */
#include "os/named_pipe_error.h"

#include <cerrno>

namespace OS {

namespace {

struct ErrnoMapping {
    int errnoValue;
    uint32_t code;
};

// EAGAIN means "would block"; opening a pipe whose queue is full turns it into busy itself.
constexpr ErrnoMapping kMappings[] = {
    {ENOENT, kErrorFileNotFound},       {ECONNREFUSED, kErrorFileNotFound},
    {EACCES, kErrorAccessDenied},       {EPERM, kErrorAccessDenied},
    {ECONNRESET, kErrorBrokenPipe},     {ENOTCONN, kErrorBrokenPipe},
    {EPIPE, kErrorNoData},              {ENAMETOOLONG, kErrorFilenameTooLong},
    {EADDRINUSE, kErrorPipeBusy},       {EMSGSIZE, kErrorMoreData},
    {ETIMEDOUT, kErrorWaitTimeout},     {EAGAIN, kErrorIoPending},
    {EINPROGRESS, kErrorIoPending},     {ENOBUFS, kErrorNoSystemResources},
    {ENOMEM, kErrorNoSystemResources},
};

thread_local uint32_t threadLastError = kErrorSuccess;

}  // namespace

uint32_t pipeErrorFromErrno(int errnoValue) {
    for (const auto& mapping : kMappings) {
        if (mapping.errnoValue == errnoValue)
            return mapping.code;
    }
    // An errno without a row, such as EBADF, still yields a failure code.
    return kErrorGenFailure;
}

uint32_t lastError() { return threadLastError; }

void setLastError(uint32_t code) { threadLastError = code; }

// Call this before anything else that may overwrite errno, such as a close.
bool failWithErrno() { return failWith(pipeErrorFromErrno(errno)); }

bool failWith(uint32_t code) {
    threadLastError = code;
    return false;
}

}  // namespace OS

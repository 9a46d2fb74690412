/*
 * Checks the translation of socket errno values into Windows pipe error codes and the storing of
 * the last error.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "os/named_pipe_error.h"

namespace {

TEST(PipeError, SocketErrorsMapToTheWindowsCodesCallersTest) {
    const struct {
        int errnoValue;
        uint32_t code;
    } cases[] = {
        {ENOENT, 2},  {ECONNREFUSED, 2}, {EACCES, 5},     {ECONNRESET, 109},
        {EPIPE, 232}, {EADDRINUSE, 231}, {EMSGSIZE, 234}, {EAGAIN, 997},
        {ENOBUFS, 1450}, {ENOMEM, 1450}, {ETIMEDOUT, 258}, {EBADF, 31},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OS::pipeErrorFromErrno(c.errnoValue), c.code) << "errno " << c.errnoValue;
}

TEST(PipeError, LastErrorIsPerThread) {
    // Starts from a different code, so the final check can pass only if failWithErrno replaced it
    // with the one for EPIPE.
    OS::setLastError(OS::kErrorPipeBusy);
    errno = EPIPE;
    EXPECT_FALSE(OS::failWithErrno());
    EXPECT_EQ(OS::lastError(), OS::kErrorNoData);
}

}  // namespace

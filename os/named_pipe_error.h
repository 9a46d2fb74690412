// Windows error codes of the pipe layer, produced from socket errors, and the calling thread's
// last error (the GetLastError of this platform layer).
#pragma once

#include <cstdint>

namespace OS {

enum PipeError : uint32_t {
    kErrorSuccess = 0,
    kErrorFileNotFound = 2,
    kErrorAccessDenied = 5,
    kErrorGenFailure = 31,
    kErrorBrokenPipe = 109,
    kErrorFilenameTooLong = 206,
    kErrorPipeBusy = 231,
    kErrorNoData = 232,
    kErrorMoreData = 234,
    kErrorWaitTimeout = 258,
    kErrorPipeConnected = 535,
    kErrorIoIncomplete = 996,
    kErrorIoPending = 997,
    kErrorNoSystemResources = 1450,
};

// The Windows code for an errno value of a socket call.
uint32_t pipeErrorFromErrno(int errnoValue);

uint32_t lastError();
void setLastError(uint32_t code);
// Sets the last error from errno and returns false, for failing calls.
bool failWithErrno();
bool failWith(uint32_t code);

}  // namespace OS

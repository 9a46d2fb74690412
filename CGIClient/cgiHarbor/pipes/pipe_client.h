// The writing end of a request: connects to a service's pipe, writes, closes.
#pragma once

#include <cstdint>
#include <string>

#include "os/deadline.h"
#include "os/named_pipe.h"

class CPipeClient {
public:
    static constexpr uint32_t kPieceSize = 1024;
    static constexpr uint32_t kBusyWaitMs = 20000;
    static constexpr int kMaxResourceRetries = 1000;

    // Waits for a busy pipe within the deadline. False with the last error set: 2 when the service
    // is not there, 231 when it stayed busy until the deadline.
    bool Connect(const char16_t* name, const OS::Deadline& deadline);
    // Writes the bytes in messages of at most 1024 bytes, all within the deadline (258 when it
    // passes first); on true *count holds the bytes written.
    bool Write(const void* bytes, uint32_t* count, const OS::Deadline& deadline);
    void Close() { handle.close(); }

private:
    OS::PipeConnection handle;
    std::u16string pipePath;
};

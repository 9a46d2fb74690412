// Feeds bytes to the peers' message decoding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    peers::LogTranscript(bytes);
    peers::DbTranscript(bytes);
    peers::CmdhTranscript(bytes);
    return 0;
}

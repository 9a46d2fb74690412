// The UTF-16BE codec on arbitrary bytes.
#include "CodecFuzzDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzCodec("UTF-16BE", data, size);
    return 0;
}

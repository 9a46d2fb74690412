// The x-user-defined codec on arbitrary bytes.
#include "CodecFuzzDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzCodec("x-user-defined", data, size);
    return 0;
}

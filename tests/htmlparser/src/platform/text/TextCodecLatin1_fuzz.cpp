// The windows-1252 codec on arbitrary bytes.
#include "CodecFuzzDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzCodec("windows-1252", data, size);
    return 0;
}

// The UTF-16LE codec on arbitrary bytes.
#include "CodecFuzzDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzCodec("UTF-16LE", data, size);
    return 0;
}

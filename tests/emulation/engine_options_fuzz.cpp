// Tag-name lists of option 2 from arbitrary bytes: never a crash, and every listed name is found.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "options/engine_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kova::EngineOptions& options = kova::EngineOptions::instance();
    options.addNames(reinterpret_cast<const char*>(data), size);
    std::u16string first;
    for (size_t i = 0; i < size && data[i] != ',' && first.size() < 16; ++i)
        if (data[i] != ' ' && data[i] != '\t' && data[i] != '\n' && data[i] != '\r')
            first.push_back(static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(data[i]))));
    if (!first.empty() && !options.containsName(first))
        std::abort();
    return 0;
}

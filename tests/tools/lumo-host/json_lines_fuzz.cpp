// The demo host's UTF-8 decoding and JSON escaping over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tools/lumo-host/json_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string quoted = lumohost::jsonString(bytes);
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
        std::abort();
    for (unsigned char c : quoted)
        if (c < 0x20)
            std::abort();  // control characters are always escaped
    const std::u16string wide = lumohost::fromUtf8(bytes);
    if (lumohost::fromUtf8(lumohost::toUtf8(wide)) != wide)
        std::abort();  // decoding valid output gives the same text back
    lumohost::jsonString(wide);
    return 0;
}

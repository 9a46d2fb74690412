/*
 * Decodes arbitrary bytes as UTF-8 and aborts when a rule of the conversion breaks, then reads the
 * same bytes as UTF-16 units and converts those both ways.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "os/utf8_conversion.h"

// Any bytes decode; what they decode to survives a round trip unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string wide = OS::wideFromUtf8(bytes);
    // A byte yields at most one unit: even a four-byte sequence gives just two.
    if (wide.size() > bytes.size())
        std::abort();
    if (OS::wideFromUtf8(OS::utf8FromWide(wide)) != wide)
        std::abort();
    // An odd last byte is dropped. Units may be lone surrogates, which come back as U+FFFD, so
    // equality is not asked.
    std::u16string units(size / 2, u'\0');
    if (!units.empty())
        std::memcpy(&units[0], data, units.size() * sizeof(char16_t));
    OS::wideFromUtf8(OS::utf8FromWide(units));
    return 0;
}

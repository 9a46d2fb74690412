// Parses the input as a URL, resolves it against a fixed set of bases, and decodes its escapes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ParsedURL.h"
#include "platform/text/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks how the rest is read: as bytes, or as UTF-16 units.
    if (!size)
        return 0;
    bool asUnits = data[0] & 1;
    ++data;
    --size;
    std::vector<Utf16Unit> units(size / 2 + 1);
    for (size_t i = 0; i + 1 < size; i += 2)
        units[i / 2] = static_cast<Utf16Unit>(data[i] | data[i + 1] << 8);
    String input = asUnits ? String(units.data(), static_cast<unsigned>(size / 2))
                           : String(reinterpret_cast<const char*>(data), static_cast<unsigned>(size));
    std::string bytes(reinterpret_cast<const char*>(data), size);
    ParsedURL parsed(bytes.c_str());
    ParsedURL fromString(input);
    static const char* const bases[] = {"x://u:p@h:8/a/b?q#f", "mailto:u", "file:///c/d", "http://h", ""};
    for (const char* baseText : bases) {
        ParsedURL base(baseText);
        ParsedURL resolved(base, input);
        ParsedURL withEncoding(base, input, TextEncoding("windows-1252"));
        resolved.prettyURL();
        withEncoding.host();
        withEncoding.port();
    }
    parsed.prettyURL();
    fromString.user();
    fromString.query();
    fromString.fragmentIdentifier();
    decodeURLEscapeSequences(input, TextEncoding("ISO-8859-1"));
    return 0;
}

// Shared body of the codec fuzz targets: decode the input, encode it back in every mode, and
// decode it in pieces with one codec, as a document decoder would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/text/EncodingRegistry.h"
#include "platform/text/TextEncoding.h"

inline void fuzzCodec(const char* encodingName, const uint8_t* data, size_t size) {
    TextEncoding encoding(encodingName);
    const char* bytes = reinterpret_cast<const char*>(data);
    String text = encoding.decode(bytes, size);
    std::vector<Utf16Unit> units(size / 2 + 1);
    for (size_t i = 0; i + 1 < size; i += 2)
        units[i / 2] = static_cast<Utf16Unit>(data[i] | data[i + 1] << 8);
    for (int mode = 0; mode < 4; ++mode) {
        encoding.encode(text.characters(), text.length(), static_cast<UnencodableMode>(mode));
        encoding.encode(units.data(), size / 2, static_cast<UnencodableMode>(mode));
    }
    OwningTextCodec codec = newTextCodec(encoding);
    if (!codec)
        return;
    bool sawError = false;
    size_t piece = size ? data[0] % 7 + 1 : 1;
    for (size_t at = 0; at < size; at += piece)
        codec->decode(bytes + at, at + piece < size ? piece : size - at, false, false, sawError);
}

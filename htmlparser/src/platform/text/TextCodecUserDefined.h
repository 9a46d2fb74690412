// The "x-user-defined" codec: bytes 0x80-0xFF stand for U+F780-U+F7FF.
#pragma once

#include "platform/text/TextCodecRegistrars.h"

// Keeps no state between calls, so text may be decoded in chunks split at any byte, and one object
// can serve both directions.
class TextCodecUserDefined : public TextCodec {
public:
    String decode(const char* bytes, size_t length, bool flush, bool stopOnError, bool& sawError) override;
    NarrowString encode(const Utf16Unit* characters, size_t length, UnencodableMode mode) override;

    static void addNames(NameAdder add);
    static void addFactories(FactoryAdder add);
};

// The Latin-1 codec of "windows-1252", "ISO-8859-1" and "US-ASCII": all three decode bytes
// 0x80-0x9F by the windows-1252 table.
#pragma once

#include <array>

#include "platform/text/TextCodec.h"
#include "platform/text/TextCodecRegistrars.h"

extern const std::array<Utf16Unit, 256> windows1252Table;

class TextCodecLatin1 : public TextCodec {
public:
    String decode(const char* bytes, size_t length, bool flush, bool stopOnError, bool& sawError) override;
    NarrowString encode(const Utf16Unit* characters, size_t length, UnencodableMode mode) override;

    static void addNames(NameAdder add);
    static void addFactories(FactoryAdder add);
};

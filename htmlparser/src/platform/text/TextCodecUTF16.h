// The UTF-16 codecs of "UTF-16LE" and "UTF-16BE". An odd trailing byte waits for the next decode
// call of the same codec; no byte-order mark is read or written.
#pragma once

#include "platform/text/TextCodecRegistrars.h"

class TextCodecUTF16 : public TextCodec {
public:
    explicit TextCodecUTF16(bool littleEndian) : littleEndian_(littleEndian) {}

    String decode(const char* bytes, size_t length, bool flush, bool stopOnError, bool& sawError) override;
    NarrowString encode(const Utf16Unit* characters, size_t length, UnencodableMode mode) override;

    static void addNames(NameAdder add);
    static void addFactories(FactoryAdder add);

private:
    Utf16Unit unit(unsigned char first, unsigned char second) const {
        return littleEndian_ ? static_cast<Utf16Unit>(second << 8 | first) : static_cast<Utf16Unit>(first << 8 | second);
    }

    bool littleEndian_;
    bool haveBufferedByte_ = false;
    unsigned char bufferedByte_ = 0;
};

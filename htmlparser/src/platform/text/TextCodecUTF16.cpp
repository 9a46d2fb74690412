/*
 * Converts between byte pairs and UTF-16 units in the byte order fixed when the codec is made.
 * Decoding keeps an unpaired last byte in the codec, so the chunks of one text must go through the
 * same object in order. Encoding keeps no state and writes two bytes for each unit.
 */
#include "platform/text/TextCodecUTF16.h"

#include <new>

namespace {
OwningTextCodec makeUTF16LittleEndianCodec(const TextEncoding&, const void*) {
    return OwningTextCodec(new (std::nothrow) TextCodecUTF16(true));
}

OwningTextCodec makeUTF16BigEndianCodec(const TextEncoding&, const void*) {
    return OwningTextCodec(new (std::nothrow) TextCodecUTF16(false));
}

// Names that state no byte order, such as "UTF-16" and "UCS-2", map to little-endian.
const char* const kNames[][2] = {
    {"UTF-16LE", "UTF-16LE"},
    {"UTF-16BE", "UTF-16BE"},
    {"ISO-10646-UCS-2", "UTF-16LE"},
    {"UCS-2", "UTF-16LE"},
    {"UTF-16", "UTF-16LE"},
    {"Unicode", "UTF-16LE"},
    {"csUnicode", "UTF-16LE"},
    {"unicodeFEFF", "UTF-16LE"},
    {"unicodeFFFE", "UTF-16BE"},
};
}  // namespace

String TextCodecUTF16::decode(const char* bytes, size_t length, bool, bool, bool&) {
    // Empty input leaves a buffered byte waiting, and it guarantees that input[0] exists below.
    if (!length)
        return String();
    const unsigned char* input = reinterpret_cast<const unsigned char*>(bytes);
    // A buffered byte plus four new ones makes 5: two units come out and the last byte is kept.
    size_t total = length + (haveBufferedByte_ ? 1 : 0);
    if (total / 2 > StringData::kMaxLength)
        return String();
    // The body comes before the buffered byte is taken or kept, so a refusal leaves the codec as it was.
    Utf16Unit* out;
    String text = String::adoptBody(StringData::createUninitialized(total / 2, out));
    size_t i = 0;
    if (haveBufferedByte_) {
        *out++ = unit(bufferedByte_, input[0]);
        haveBufferedByte_ = false;
        i = 1;
    }
    for (; i + 1 < length; i += 2)
        *out++ = unit(input[i], input[i + 1]);
    // The flush argument is not consulted, so an unpaired byte is held even on the last call and
    // produces no unit.
    if (total % 2) {
        bufferedByte_ = input[length - 1];
        haveBufferedByte_ = true;
    }
    return text;
}

NarrowString TextCodecUTF16::encode(const Utf16Unit* characters, size_t length, UnencodableMode) {
    char* bytes;
    // Keeps the doubled length within 32 bits. The mode is unused because every unit, even a lone
    // surrogate, can be written.
    if (length > UINT32_MAX / 2 - 1)
        return NarrowString();
    NarrowString result = NarrowString::newUninitialized(static_cast<unsigned>(length * 2), bytes);
    if (!bytes)
        return result;
    for (size_t i = 0; i < length; ++i) {
        char high = static_cast<char>(characters[i] >> 8);
        char low = static_cast<char>(characters[i] & 0xFF);
        bytes[2 * i] = littleEndian_ ? low : high;
        bytes[2 * i + 1] = littleEndian_ ? high : low;
    }
    return result;
}

void TextCodecUTF16::addNames(NameAdder add) {
    for (const auto& name : kNames)
        add(name[0], name[1]);
}

void TextCodecUTF16::addFactories(FactoryAdder add) {
    add("UTF-16LE", makeUTF16LittleEndianCodec, nullptr);
    add("UTF-16BE", makeUTF16BigEndianCodec, nullptr);
}

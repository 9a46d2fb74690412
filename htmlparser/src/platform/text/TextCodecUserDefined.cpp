/*
 * Maps ASCII bytes to themselves and high bytes to a private-use range, so that decoded bytes can
 * be encoded back unchanged. Encoding tries the plain ASCII copy before the code point walk.
 */
#include "platform/text/TextCodecUserDefined.h"

#include <new>

namespace {
OwningTextCodec makeUserDefinedCodec(const TextEncoding&, const void*) {
    return OwningTextCodec(new (std::nothrow) TextCodecUserDefined);
}

int userDefinedByte(UChar32 codePoint) {
    // The low eight bits are the original byte: U+F7E9 gives 0xE9.
    if (codePoint < 0x80 || (codePoint >= 0xF780 && codePoint <= 0xF7FF))
        return codePoint & 0xFF;
    return -1;
}
}  // namespace

String TextCodecUserDefined::decode(const char* bytes, size_t length, bool, bool, bool&) {
    Utf16Unit* characters;
    String result = String::adoptBody(StringData::createUninitialized(length, characters));
    if (characters) {
        // Sign extension turns 0x80 into 0xFF80, and the mask clears one bit to give 0xF780; 0x41
        // stays 0x41.
        for (size_t i = 0; i < length; ++i)
            characters[i] = static_cast<Utf16Unit>(static_cast<signed char>(bytes[i])) & 0xF7FF;
    }
    return result;
}

NarrowString TextCodecUserDefined::encode(const Utf16Unit* characters, size_t length, UnencodableMode mode) {
    NarrowString ascii = encodeIfASCII(characters, length);
    return ascii.isNull() ? encodeByCodePoint(characters, length, mode, userDefinedByte) : ascii;
}

void TextCodecUserDefined::addNames(NameAdder add) {
    add("x-user-defined", "x-user-defined");
}

void TextCodecUserDefined::addFactories(FactoryAdder add) {
    add("x-user-defined", makeUserDefinedCodec, nullptr);
}

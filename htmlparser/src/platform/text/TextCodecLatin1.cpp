/*
 * One codec class serves three canonical encoding names and behaves the same for each. Decoding
 * widens bytes to units and runs a second pass through windows1252Table only if a high byte was
 * seen. Encoding tries the ASCII copy first, then searches the same table backwards. The two add
 * functions pass the aliases and the factory to the caller's callbacks.
 */
#include "platform/text/TextCodecLatin1.h"

#include <new>

namespace {
// windows-1252 at bytes 0x80-0x9F; the five bytes it leaves undefined stand for themselves.
constexpr Utf16Unit kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<Utf16Unit, 256> buildWindows1252Table() {
    std::array<Utf16Unit, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : static_cast<Utf16Unit>(byte);
    return table;
}

// Outside 0x80-0x9F a code point up to 0xFF is its own byte. The rest are searched for in the
// table: U+20AC gives 0x80 and U+0081 gives 0x81, but U+0080 has no entry and gives -1.
int windows1252Byte(UChar32 codePoint) {
    if (codePoint <= 0xFF && (codePoint < 0x80 || codePoint > 0x9F))
        return codePoint;
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        if (windows1252Table[byte] == codePoint)
            return byte;
    }
    return -1;
}

OwningTextCodec makeLatin1Codec(const TextEncoding&, const void*) {
    // A failed allocation gives a null codec instead of an exception.
    return OwningTextCodec(new (std::nothrow) TextCodecLatin1);
}

// Each row is an alias and then its canonical name. The canonical names are also listed as aliases
// of themselves, so that they are registered too.
const char* const kNames[][2] = {
    {"windows-1252", "windows-1252"},
    {"ISO-8859-1", "ISO-8859-1"},
    {"US-ASCII", "US-ASCII"},
    {"WinLatin1", "windows-1252"},
    {"ibm-1252", "windows-1252"},
    {"ibm-1252_P100-2000", "windows-1252"},
    {"8859-1", "ISO-8859-1"},
    {"CP819", "ISO-8859-1"},
    {"IBM819", "ISO-8859-1"},
    {"csISOLatin1", "ISO-8859-1"},
    {"iso-ir-100", "ISO-8859-1"},
    {"iso_8859-1:1987", "ISO-8859-1"},
    {"l1", "ISO-8859-1"},
    {"latin1", "ISO-8859-1"},
    {"ANSI_X3.4-1968", "US-ASCII"},
    {"ANSI_X3.4-1986", "US-ASCII"},
    {"ASCII", "US-ASCII"},
    {"IBM367", "US-ASCII"},
    {"ISO646-US", "US-ASCII"},
    {"ISO_646.irv:1991", "US-ASCII"},
    {"cp367", "US-ASCII"},
    {"csASCII", "US-ASCII"},
    {"ibm-367_P100-1995", "US-ASCII"},
    {"iso-ir-6", "US-ASCII"},
    {"iso-ir-6-us", "US-ASCII"},
    {"us", "US-ASCII"},
    {"x-ansi", "US-ASCII"},
};
}  // namespace

// The constexpr builder lets the table be initialized at compile time, so it is ready before any
// static constructor runs.
const std::array<Utf16Unit, 256> windows1252Table = buildWindows1252Table();

String TextCodecLatin1::decode(const char* bytes, size_t length, bool, bool, bool&) {
    Utf16Unit* characters;
    String result = String::adoptBody(StringData::createUninitialized(length, characters));
    if (!characters)
        return result;
    unsigned char seen = 0;
    for (size_t i = 0; i < length; ++i) {
        unsigned char byte = static_cast<unsigned char>(bytes[i]);
        seen |= byte;
        characters[i] = byte;
    }
    if (seen & 0x80) {
        // Each unit still holds its byte value here, so the index stays within 256 entries; 0x93
        // becomes 0x201C.
        for (size_t i = 0; i < length; ++i)
            characters[i] = windows1252Table[characters[i]];
    }
    return result;
}

NarrowString TextCodecLatin1::encode(const Utf16Unit* characters, size_t length, UnencodableMode mode) {
    NarrowString ascii = encodeIfASCII(characters, length);
    // Null sends the text to the slower walk. U+00E9 then becomes byte 0xE9 even when the codec
    // was made for "US-ASCII".
    return ascii.isNull() ? encodeByCodePoint(characters, length, mode, windows1252Byte) : ascii;
}

void TextCodecLatin1::addNames(NameAdder add) {
    for (const auto& name : kNames)
        add(name[0], name[1]);
}

void TextCodecLatin1::addFactories(FactoryAdder add) {
    add("windows-1252", makeLatin1Codec, nullptr);
    add("ISO-8859-1", makeLatin1Codec, nullptr);
    add("US-ASCII", makeLatin1Codec, nullptr);
}

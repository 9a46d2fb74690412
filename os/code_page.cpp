/*
 * Converts between windows-1252 bytes and UTF-16 one unit at a time, so input and output counts
 * are equal. Both directions share one argument check, which yields the count or sets an error,
 * and one table, built on first use under a once flag. Decoding reads the table directly; encoding
 * searches only the part where the code page differs from Latin-1.
 */
#include "os/code_page.h"

#include <iconv.h>

#include <array>
#include <mutex>
#include <string>

namespace OS {

namespace {

constexpr char16_t kUndefined = 0xFFFF;

struct Windows1252Table {
    std::array<char16_t, 256> toUnicode{};
};

// Built once through iconv; the five bytes iconv leaves undefined map to U+FFFF.
const Windows1252Table& windows1252() {
    static Windows1252Table table;
    static std::once_flag once;
    std::call_once(once, [] {
        iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1252");
        for (int b = 0; b < 256; ++b) {
            char in = static_cast<char>(b);
            unsigned char out[4] = {};
            char* inPtr = &in;
            char* outPtr = reinterpret_cast<char*>(out);
            size_t inLeft = 1, outLeft = sizeof out;
            // Exactly one UTF-16 unit must come out, leaving 2 of the 4 bytes; without a converter
            // each entry ends up undefined.
            bool ok = cd != reinterpret_cast<iconv_t>(-1) &&
                      iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
                      outLeft == 2;
            // Low byte first: 0xAC and 0x20 make U+20AC for byte 0x80.
            table.toUnicode[b] = ok ? static_cast<char16_t>(out[0] | out[1] << 8) : kUndefined;
        }
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    });
    return table;
}

bool supported(unsigned codePage) { return codePage == kCodePageAnsi || codePage == kCodePageWindows1252; }

int fail(unsigned* error, unsigned code) {
    if (error)
        *error = code;
    return 0;
}

char encode1252(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    const auto& table = windows1252().toUnicode;
    for (int b = 0x80; b < 0xA0; ++b)
        if (table[b] == unit)
            return static_cast<char>(b);
    // Mirrors the decoder's pass-through: U+0081 goes back to byte 0x81, whereas U+0080 becomes
    // '?', as byte 0x80 means U+20AC.
    if (unit >= 0x80 && unit < 0xA0 && table[unit] == kUndefined)
        return static_cast<char>(unit);
    return '?';
}

// Checks the arguments the Windows way; the units to convert, or 0 with *error set.
template <typename Unit, typename OutUnit>
size_t unitsToConvert(unsigned codePage, const Unit* text, int length, const OutUnit* out, int outUnits,
                      unsigned* error) {
    if (!supported(codePage) || !text || length == 0 || length < -1 || outUnits < 0 || (outUnits > 0 && !out))
        return fail(error, kErrorInvalidParameter);
    // The terminator counts as a unit, so "ab" with length -1 gives 3, and a valid call never
    // yields 0.
    size_t count = length == -1 ? std::char_traits<Unit>::length(text) + 1 : static_cast<size_t>(length);
    if (outUnits > 0 && count > static_cast<size_t>(outUnits))
        return fail(error, kErrorInsufficientBuffer);
    return count;
}

}  // namespace

int multiByteToWideChar(unsigned codePage, unsigned flags, const char* text, int length, char16_t* out,
                        int outUnits, unsigned* error) {
    size_t count = unitsToConvert(codePage, text, length, out, outUnits, error);
    if (count == 0)
        return 0;
    const auto& table = windows1252().toUnicode;
    for (size_t i = 0; i < count; ++i) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        char16_t unit = table[b];
        // Tested on a size query too, so a strict call can fail there; in a real conversion the
        // units before the bad byte are already written.
        if (unit == kUndefined) {
            if (flags & kMbErrInvalidChars)
                return fail(error, kErrorNoUnicodeTranslation);
            unit = b;  // Windows passes undefined bytes through as C1 controls.
        }
        if (outUnits > 0)
            out[i] = unit;
    }
    return static_cast<int>(count);
}

int wideCharToMultiByte(unsigned codePage, unsigned flags, const char16_t* text, int length, char* out,
                        int outBytes, unsigned* error) {
    size_t count = unitsToConvert(codePage, text, length, out, outBytes, error);
    if (count == 0)
        return 0;
    // Each unit takes one byte, so a size query needs no encoding, and a surrogate pair becomes
    // two '?'.
    if (outBytes > 0)
        for (size_t i = 0; i < count; ++i)
            out[i] = encode1252(text[i]);
    return static_cast<int>(count);
}

}  // namespace OS

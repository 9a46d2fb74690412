/*
 * Converts text between UTF-16 and UTF-8 one code point at a time: decode from one form, then
 * append in the other. Bad input never stops a conversion; it turns into U+FFFD and decoding goes
 * on behind it.
 */
#include "os/utf8_conversion.h"

namespace OS {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        // U+1F600 less 0x10000 is 0xF600; its upper bits 0x3D give D83D and its low ten bits 0x200
        // give DE00. The value must not exceed 0x10FFFF, which decodeUtf8 ensures.
        out += static_cast<char16_t>(0xD800 | (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

// The code point starting at text[i], advancing i; kReplacement for a bad sequence.
char32_t decodeUtf8(const std::string& text, size_t& i) {
    // Needs i below text.size(). At least this byte is consumed, so the loop in wideFromUtf8
    // always moves on.
    unsigned char lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    // C0, C1 and F5 to FF never lead a sequence.
    int extra = lead >= 0xF5 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0)
        return kReplacement;
    // Keeps the lead's payload: five, four or three bits for one, two or three further bytes. E2
    // 82 AC starts as 2, grows to 0x82 and ends as 0x20AC.
    char32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed, so it is decoded afresh: E2 82 41 gives
        // U+FFFD and then "A".
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return kReplacement;
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (E0 80 80 yields 0, below 0x800), values past the Unicode range and
    // encoded surrogates such as ED A0 80.
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
        return kReplacement;
    return c;
}

}  // namespace

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf8FromWide(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t u = text[i];
        // The bounds test comes before text[i + 1] is examined, so a lead surrogate at the very
        // end counts as unpaired.
        if (isLeadSurrogate(u) && i + 1 < text.size() && isTrailSurrogate(text[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            appendUtf8(out, isLeadSurrogate(u) || isTrailSurrogate(u) ? kReplacement : u);
        }
    }
    return out;
}

std::u16string wideFromUtf8(const std::string& text) {
    std::u16string out;
    // A byte count is enough room: four bytes make at most two units, and shorter or bad sequences
    // make one.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
        appendUtf16(out, decodeUtf8(text, i));
    return out;
}

bool isLeadSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }

bool isTrailSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

}  // namespace OS

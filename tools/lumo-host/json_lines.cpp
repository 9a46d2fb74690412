/*
 * Converts between narrow bytes, UTF-16 and quoted JSON text. The decoders utf8Sequence and
 * utf16CodePoint read one code point and tell how many units it took; the public functions advance
 * by that count and pass the code point to appendAscii or appendUtf8. Malformed input does not
 * make a conversion fail: the JSON writers escape it, and toUtf8 and fromUtf8 put U+FFFD in its
 * place.
 */
#include "tools/lumo-host/json_lines.h"

#include <cstdio>

namespace lumohost {

namespace {

// The buffer holds the six characters of an escape and the terminator, enough for values up to
// 0xFFFF; callers pass single bytes, control characters or surrogates.
void appendEscape(std::string& out, unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", value);
    out += buffer;
}

// Appends the JSON form of one code point below 0x80, or of a control character.
bool appendAscii(std::string& out, uint32_t c) {
    switch (c) {
    case '"': out += "\\\""; return true;
    case '\\': out += "\\\\"; return true;
    case '\n': out += "\\n"; return true;
    case '\r': out += "\\r"; return true;
    case '\t': out += "\\t"; return true;
    default: break;
    }
    if (c < 0x20 || c == 0x7F) {
        appendEscape(out, c);
        return true;
    }
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        return true;
    }
    return false;
}

// U+20AC takes the three-byte branch and gives E2 82 AC. Surrogates are not checked here, so
// callers deal with them first.
void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Length of the valid UTF-8 sequence at bytes[i] (its code point in *c), or 0.
size_t utf8Sequence(const std::string& bytes, size_t i, uint32_t* c) {
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed, and
    // the range tests would go wrong.
    const auto lead = static_cast<unsigned char>(bytes[i]);
    size_t length;
    // The smallest code point that needs this length. It rejects overlong forms such as E0 80 80,
    // which decodes to 0.
    uint32_t minimum;
    if (lead < 0x80) {
        *c = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, *c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, *c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, *c = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop so that a sequence cut off at the end of the text is not read past
    // it.
    if (i + length > bytes.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        *c = (*c << 6) | (next & 0x3F);
    }
    // The lead byte alone cannot rule out everything: F4 90 80 80 is well formed in its bits but
    // decodes to 0x110000, above the Unicode limit.
    if (*c < minimum || *c > 0x10FFFF || (*c >= 0xD800 && *c <= 0xDFFF))
        return 0;
    return length;
}

// Code point of the UTF-16 unit(s) at text[i]; *units gets 1 or 2; a lone surrogate is returned as is.
uint32_t utf16CodePoint(const std::u16string& text, size_t i, size_t* units) {
    // The index must be inside the text.
    const char16_t unit = text[i];
    *units = 1;
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        *units = 2;
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    return unit;
}

bool loneSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Printable ASCII other than the quote and the backslash: written as it is.
bool plainByte(char byte) { return byte >= 0x20 && byte <= 0x7E && byte != '"' && byte != '\\'; }

}  // namespace

std::string jsonString(const std::string& bytes) {
    std::string out;
    appendJsonString(out, bytes);
    return out;
}

void appendJsonString(std::string& out, const std::string& bytes) {
    // Room for the text and its two quotes, which is exact when nothing needs escaping.
    out.reserve(out.size() + bytes.size() + 2);
    out += '"';
    for (size_t i = 0; i < bytes.size();) {
        // Runs of plain bytes are appended whole.
        size_t run = i;
        while (run < bytes.size() && plainByte(bytes[run]))
            ++run;
        if (run > i) {
            out.append(bytes, i, run - i);
            i = run;
            continue;
        }
        uint32_t c;
        const size_t length = utf8Sequence(bytes, i, &c);
        if (length == 0) {
            appendEscape(out, static_cast<unsigned char>(bytes[i]));
            ++i;
            continue;
        }
        // From 0x80 up the original bytes are copied, since utf8Sequence has already validated
        // them.
        if (!appendAscii(out, c))
            out.append(bytes, i, length);
        i += length;
    }
    out += '"';
}

std::string jsonString(const std::u16string& text) {
    std::string out = "\"";
    for (size_t i = 0, units; i < text.size(); i += units) {
        const uint32_t c = utf16CodePoint(text, i, &units);
        // Tested first, because appendUtf8 would encode a lone surrogate as invalid UTF-8.
        if (loneSurrogate(c))
            appendEscape(out, c);
        else if (!appendAscii(out, c))
            appendUtf8(out, c);
    }
    return out + "\"";
}

std::string toUtf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0, units; i < text.size(); i += units) {
        const uint32_t c = utf16CodePoint(text, i, &units);
        appendUtf8(out, loneSurrogate(c) ? 0xFFFD : c);
    }
    return out;
}

std::u16string fromUtf8(const std::string& bytes) {
    std::u16string out;
    for (size_t i = 0; i < bytes.size();) {
        uint32_t c;
        size_t length = utf8Sequence(bytes, i, &c);
        // One byte is skipped for each failure: E2 82 41 gives two U+FFFD and then "A".
        if (length == 0)
            c = 0xFFFD, length = 1;
        if (c >= 0x10000) {
            // Splits into a surrogate pair, the reverse of utf16CodePoint: 0x1F600 less 0x10000 is
            // 0xF600, giving D83D and DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += length;
    }
    return out;
}

}  // namespace lumohost

/*
 * Decodes length-prefixed little-endian items from a byte string and converts text between
 * UTF-16LE and UTF-8. The typed reads are built on Item, which is built on Word, and they share
 * one offset that moves forward through the bytes. WireReader holds a reference to its input, so
 * the string must outlive the reader.
 */
#include "wire_reader.h"

namespace peers {

// The offset stays within the string, so the subtraction cannot wrap around. A failed read leaves
// both the offset and the value alone.
bool WireReader::Word(uint32_t& value) {
    if (bytes_.size() - offset_ < 4)
        return false;
    value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes_[offset_ + static_cast<size_t>(i)]);
    offset_ += 4;
    return true;
}

bool WireReader::Item(std::string& content) {
    size_t start = offset_;
    uint32_t length = 0;
    // Word has already moved past the length field when the content proves too short, so the
    // offset is put back to the start of the item.
    if (!Word(length) || bytes_.size() - offset_ < length) {
        offset_ = start;
        return false;
    }
    content = bytes_.substr(offset_, length);
    offset_ += length;
    return true;
}

// An item of the wrong size is still consumed: the call fails, but the offset stands behind it.
// The value is set only on success, and the same holds for WideItem.
bool WireReader::IntItem(int32_t& value) {
    std::string content;
    if (!Item(content) || content.size() != 4)
        return false;
    uint32_t word = 0;
    for (int i = 3; i >= 0; --i)
        word = word << 8 | static_cast<unsigned char>(content[static_cast<size_t>(i)]);
    value = static_cast<int32_t>(word);
    return true;
}

bool WireReader::WideItem(std::string& utf8) {
    std::string content;
    if (!Item(content) || content.size() < 2 || content.size() % 2 != 0 || content[content.size() - 1] != 0 ||
        content[content.size() - 2] != 0)
        return false;
    utf8 = Utf16LeToUtf8(content.substr(0, content.size() - 2));
    return true;
}

namespace {

// Each range adds one continuation byte of six bits. U+20AC takes three bytes, E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void appendUnit(std::string& out, uint32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

}  // namespace

std::string Utf16LeToUtf8(const std::string& bytes) {
    std::string out;
    size_t count = bytes.size() / 2;
    auto unitAt = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    };
    for (size_t i = 0; i < count; ++i) {
        uint32_t unit = unitAt(i);
        // A high surrogate counts only with a low one directly behind it. D83D DE00 gives 0x10000
        // + (0x3D << 10) + 0x200, which is U+1F600, and the extra step skips the second unit.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count && unitAt(i + 1) >= 0xDC00 && unitAt(i + 1) < 0xE000) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else {
            appendUtf8(out, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
        }
    }
    return out;
}

std::string Utf8ToUtf16LeZ(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many continuation bytes follow, and the mask keeps its payload:
        // 0x1F for one, 0x0F for two and 0x07 for three.
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        uint32_t cp = extra ? b & (0x3F >> extra) : b;
        for (int k = 1; k <= extra && i + static_cast<size_t>(k) < utf8.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
        i += static_cast<size_t>(extra) + 1;
        // Code points past U+FFFF need two units. U+1F600 leaves 0xF600, whose upper bits give
        // D83D and whose lower ten give DE00.
        if (cp >= 0x10000) {
            appendUnit(out, 0xD800 + ((cp - 0x10000) >> 10));
            appendUnit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            appendUnit(out, cp);
        }
    }
    appendUnit(out, 0);
    return out;
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The bytes are taken as unsigned because a negative char would index before the digits.
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace peers

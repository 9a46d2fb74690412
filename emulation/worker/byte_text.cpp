#include "worker/byte_text.h"

#include "events/host_events.h"

namespace kova {

namespace {

bool nonPrintable(unsigned char c) {
    return (c >= 1 && c <= 8) || c == 11 || c == 12 || (c >= 14 && c <= 31) || c >= 127;
}

// Two lowercase hexadecimal digits.
std::string hexEscape(unsigned char byte) {
    static const char digits[] = "0123456789abcdef";
    return {digits[byte >> 4], digits[byte & 0xF]};
}

}  // namespace

std::string escapeNonPrintable(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (unsigned char c : text) {
        if (nonPrintable(c))
            escaped += "0x" + hexEscape(c);
        else
            escaped.push_back(static_cast<char>(c));
    }
    return escaped;
}

std::u16string widenCopy(const std::string& text) { return widen(text.substr(0, text.find('\0'))); }

}  // namespace kova

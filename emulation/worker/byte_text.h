// Small byte-text operations of the exception report and the location text.
#pragma once

#include <string>

namespace kova {

// Two lowercase hexadecimal digits.
std::string hexEscape(unsigned char byte);
// Bytes 1..8, 11, 12, 14..31 and 127..255 become "0x" + hexEscape.
std::string escapeNonPrintable(std::string text);
size_t countNonPrintable(std::string text);
// One UTF-16 unit per byte, up to the first zero byte.
std::u16string widenCopy(const std::string& text);

}  // namespace kova

// Small byte-text operations of the exception report and the location text.
#pragma once

#include <string>

namespace kova {

// Bytes 1..8, 11, 12, 14..31 and 127..255 become "0x" and two lowercase hexadecimal digits.
std::string escapeNonPrintable(const std::string& text);
// One UTF-16 unit per byte, up to the first zero byte.
std::u16string widenCopy(const std::string& text);

}  // namespace kova

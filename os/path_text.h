// Conversions between UTF-16 text and the UTF-8 byte strings of Linux file names.
#pragma once

#include <string>

namespace OS {

// Unpaired surrogates become U+FFFD.
std::string utf8FromWide(const std::u16string& text);
// Invalid sequences become U+FFFD.
std::u16string wideFromUtf8(const std::string& text);

}  // namespace OS

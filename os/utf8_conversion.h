// Conversions between UTF-16 text and UTF-8 byte strings (file names, database text, trace lines).
#pragma once

#include <string>

namespace OS {

// Unpaired surrogates become U+FFFD.
std::string utf8FromWide(const std::u16string& text);
// Each invalid byte, or cut sequence, becomes one U+FFFD.
std::u16string wideFromUtf8(const std::string& text);
// Appends the UTF-8 form of one code point (a surrogate is encoded like any other value).
void appendUtf8(std::string& out, char32_t codePoint);
bool isLeadSurrogate(char16_t unit);
bool isTrailSurrogate(char16_t unit);

}  // namespace OS

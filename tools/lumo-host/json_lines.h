// JSON text for the demo host's output lines.
#pragma once

#include <string>

namespace lumohost {

// A quoted JSON string of narrow bytes: valid UTF-8 kept, every other byte written as \u00XX.
std::string jsonString(const std::string& bytes);
// The same appended to out.
void appendJsonString(std::string& out, const std::string& bytes);
// A quoted JSON string of UTF-16 text; a lone surrogate is written as its \uXXXX escape.
std::string jsonString(const std::u16string& text);

// UTF-8 of UTF-16 text; a lone surrogate becomes U+FFFD.
std::string toUtf8(const std::u16string& text);
// UTF-16 of UTF-8 bytes; a byte that starts no valid sequence becomes U+FFFD.
std::u16string fromUtf8(const std::string& bytes);

}  // namespace lumohost

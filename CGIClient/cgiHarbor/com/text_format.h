// printf-style formatting into UTF-16 text with a unit limit.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// Each byte as one unit (Latin-1); for texts known to be ASCII.
std::u16string widenBytes(const std::string& text);

// Formats with printf rules (%s arguments are UTF-8) and keeps at most maxUnits - 1 units,
// as a buffer of maxUnits units with its terminator would.
std::u16string formatUtf16(size_t maxUnits, const char* format, ...) __attribute__((format(printf, 2, 3)));
std::u16string formatUtf16V(size_t maxUnits, const char* format, va_list arguments);
std::string formatNarrowV(size_t maxBytes, const char* format, va_list arguments);

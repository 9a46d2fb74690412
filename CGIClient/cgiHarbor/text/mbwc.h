// Conversions between narrow text of a code page and UTF-16.
#pragma once

#include <string>

namespace MBWC {

// Into the caller's buffer, terminator included; 0 (and a trace) when it needs more than bufferUnits.
int MBToWC(const char* text, char16_t* buffer, int bufferUnits, unsigned codePage, unsigned flags);
// Into a string; returns the units converted with the terminator, or 0 with *error set (8: no memory).
int ToWString(const char* text, std::u16string& out, unsigned codePage, unsigned flags, unsigned* error);
// The reverse direction, with the same results.
int ToString(const char16_t* text, std::string& out, unsigned codePage, unsigned flags, unsigned* error);

}  // namespace MBWC

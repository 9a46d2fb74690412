// Conversions between narrow text of a code page and UTF-16, with Windows calling rules.
#pragma once

namespace OS {

// The ANSI code page of this platform is a fixed setting: windows-1252.
constexpr unsigned kCodePageAnsi = 0;
constexpr unsigned kCodePageWindows1252 = 1252;

constexpr unsigned kErrorInsufficientBuffer = 122;
constexpr unsigned kErrorInvalidParameter = 87;
constexpr unsigned kErrorNoUnicodeTranslation = 1113;

// Flag: fail on bytes the code page does not define.
constexpr unsigned kMbErrInvalidChars = 0x08;

// length -1 converts up to and including the terminator; outUnits 0 asks for the size.
// Returns the units written (or needed), or 0 with *error set.
int multiByteToWideChar(unsigned codePage, unsigned flags, const char* text, int length, char16_t* out,
                        int outUnits, unsigned* error = nullptr);
// The reverse direction; characters the code page lacks become '?'.
int wideCharToMultiByte(unsigned codePage, unsigned flags, const char16_t* text, int length, char* out,
                        int outBytes, unsigned* error = nullptr);

}  // namespace OS

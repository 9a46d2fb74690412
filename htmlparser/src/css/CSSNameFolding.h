// Copies a name into a fixed 8-bit buffer for the perfect-hash lookups.
#pragma once

#include "platform/UnicodeTypes.h"

// Lower-cases ASCII capitals of units 1..126 into buffer (length + 1 bytes, terminated);
// false, with nothing written past the check, when a unit lies outside 1..126.
bool foldCSSName(const Utf16Unit* characters, unsigned length, char* buffer);

// Copies a name into a fixed 8-bit buffer for the perfect-hash lookups.
#pragma once

#include "platform/UnicodeTypes.h"

// Writes length + 1 bytes: the units with ASCII capitals lower-cased, then a NUL. False when
// any unit lies outside 1..126 (the buffer then holds nothing usable).
bool foldCSSName(const Utf16Unit* characters, unsigned length, char* buffer);

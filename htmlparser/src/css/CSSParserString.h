// A run of UTF-16 code units inside the parser's buffer: not owned, not terminated.
#pragma once

#include "platform/String.h"

struct CSSParserString {
    const Utf16Unit* characters;
    int length;

    // A copy of the units (the null String when there are no characters).
    String toString() const { return String(characters, length > 0 ? static_cast<unsigned>(length) : 0); }
};

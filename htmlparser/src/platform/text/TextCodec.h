// A TextCodec converts for one TextEncoding: bytes to String (decode) and code units to
// NarrowString (encode). One codec serves one conversion of one caller.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/NarrowString.h"
#include "platform/String.h"

// Handling of a code point that the target encoding cannot represent.
enum UnencodableMode {
    ReplaceWithQuestionMark = 0,  // "?"
    ReplaceWithEntity = 1,        // "&#N;"
    ReplaceWithEscapedEntity = 2  // "%26%23N%3B"; any other value drops the character
};

class TextCodec {
public:
    TextCodec() = default;
    virtual ~TextCodec() = default;
    TextCodec(const TextCodec&) = delete;
    TextCodec& operator=(const TextCodec&) = delete;

    // The codecs never stop on an error and never set sawError.
    virtual String decode(const char* bytes, size_t length, bool flush, bool stopOnError, bool& sawError) = 0;
    virtual NarrowString encode(const Utf16Unit* characters, size_t length, UnencodableMode mode) = 0;

    // Writes the NUL-terminated replacement into buffer and returns its length (0 when dropped).
    static int getUnencodableReplacement(unsigned codePoint, UnencodableMode mode, char buffer[32]);
};

typedef std::unique_ptr<TextCodec> OwningTextCodec;

// The byte for a code point, or -1 when the encoding cannot represent it.
typedef int (*CodePointToByte)(UChar32 codePoint);

// Encodes walking code points (a lead and trail surrogate join; a lone surrogate stands alone),
// writing the mode's replacement for every code point that byteFor refuses.
NarrowString encodeByCodePoint(const Utf16Unit* characters, size_t length, UnencodableMode mode, CodePointToByte byteFor);

// The one-pass copy of units that are all at most 0x7F; null when any unit is above.
NarrowString encodeIfASCII(const Utf16Unit* characters, size_t length);

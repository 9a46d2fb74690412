// TextEncoding: a canonical encoding name (or null, an invalid encoding) and the character that a
// backslash byte stands for. A small value that owns nothing; two encodings are the same exactly
// when their name pointers are equal.
#pragma once

#include <cstddef>

#include "platform/NarrowString.h"
#include "platform/String.h"
#include "platform/text/TextCodec.h"

class TextEncoding {
public:
    TextEncoding() = default;
    explicit TextEncoding(const char* name);
    explicit TextEncoding(const String& name);

    bool isValid() const { return name_; }
    const char* name() const { return name_; }
    Utf16Unit backslashAsCurrencySymbol() const { return backslash_; }
    // The name shown to scripts as a document's encoding.
    const char* domName() const;

    // Null results for an invalid encoding or one without a codec.
    String decode(const char* bytes, size_t length, bool stopOnError, bool& sawError) const;
    String decode(const char* bytes, size_t length) const;
    NarrowString encode(const Utf16Unit* characters, size_t length, UnencodableMode mode) const;

    bool isNonByteBasedEncoding() const;
    const TextEncoding& closestByteBasedEquivalent() const;
    const TextEncoding& encodingForFormSubmission() const;

    // Makes the cached encodings and names of this file on the calling thread.
    static void initializeStatics();

    friend bool operator==(const TextEncoding& a, const TextEncoding& b) { return a.name_ == b.name_; }
    friend bool operator!=(const TextEncoding& a, const TextEncoding& b) { return a.name_ != b.name_; }

private:
    Utf16Unit computeBackslash() const;

    const char* name_ = nullptr;
    Utf16Unit backslash_ = '\\';
};

const TextEncoding& ASCIIEncoding();
const TextEncoding& Latin1Encoding();
const TextEncoding& UTF16BigEndianEncoding();
const TextEncoding& UTF16LittleEndianEncoding();
const TextEncoding& UTF32BigEndianEncoding();
const TextEncoding& UTF32LittleEndianEncoding();
const TextEncoding& UTF7Encoding();
const TextEncoding& UTF8Encoding();
const TextEncoding& WindowsLatin1Encoding();

bool isJapaneseEncoding(const char* canonicalName);

/*
 * The encoding helpers that codecs share. A codec can try encodeIfASCII first and turn to
 * encodeByCodePoint when the result is null. That slower walk asks a callback for the byte of each
 * code point and writes the mode's replacement text where the callback refuses.
 */
#include "platform/text/TextCodec.h"

#include <cstdio>

#include "platform/CLocale.h"

namespace {
int formatIntoBuffer(char buffer[32], const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int length = vsnprintfC(buffer, 32, format, arguments);
    va_end(arguments);
    if (length < 0) {
        buffer[0] = '\0';
        return 0;
    }
    // The reported length can exceed what was written, so 32 or more is cut to the 31 characters
    // that fit before the NUL.
    return length < 32 ? length : 31;
}
}  // namespace

int TextCodec::getUnencodableReplacement(unsigned codePoint, UnencodableMode mode, char buffer[32]) {
    switch (mode) {
    case ReplaceWithQuestionMark:
        buffer[0] = '?';
        buffer[1] = '\0';
        return 1;
    case ReplaceWithEntity:
        return formatIntoBuffer(buffer, "&#%u;", codePoint);
    case ReplaceWithEscapedEntity:
        // Each "%%" prints one percent sign, so U+20AC gives "%26%238364%3B".
        return formatIntoBuffer(buffer, "%%26%%23%u%%3B", codePoint);
    }
    buffer[0] = '\0';
    return 0;
}

NarrowString encodeIfASCII(const Utf16Unit* characters, size_t length) {
    char* bytes;
    NarrowString result = NarrowString::newUninitialized(static_cast<unsigned>(length), bytes);
    if (!bytes)
        return result;
    Utf16Unit seen = 0;
    for (size_t i = 0; i < length; ++i) {
        // The OR stays at or below 0x7F only if every unit does, so one test after the loop
        // decides whether the copy is kept.
        seen |= characters[i];
        bytes[i] = static_cast<char>(characters[i]);
    }
    return seen <= 0x7F ? result : NarrowString();
}

NarrowString encodeByCodePoint(const Utf16Unit* characters, size_t length, UnencodableMode mode, CodePointToByte byteFor) {
    Vector<char> bytes;
    bytes.reserveCapacity(length);
    size_t i = 0;
    while (i < length) {
        UChar32 codePoint = characters[i++];
        // The pair 0xD83D 0xDE00 joins as 0x10000 + 0xF400 + 0x200 = 0x1F600. The length test
        // comes before the trail is read, so a lead at the very end stands alone.
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i < length && characters[i] >= 0xDC00 && characters[i] <= 0xDFFF)
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (characters[i++] - 0xDC00);
        int byte = byteFor(codePoint);
        if (byte >= 0) {
            if (bytes.size() == bytes.capacity())
                bytes.expandCapacity(bytes.size() + 1 + (length - i));
            bytes.uncheckedAppend(static_cast<char>(byte));
            continue;
        }
        char replacement[32];
        int replacementLength = TextCodec::getUnencodableReplacement(static_cast<unsigned>(codePoint), mode, replacement);
        // Counts one byte for each unit still unread, so plain characters after a long replacement
        // rarely need another growth.
        size_t needed = bytes.size() + replacementLength + (length - i);
        if (needed > bytes.capacity())
            bytes.expandCapacity(needed);
        bytes.append(replacement, replacementLength);
    }
    return NarrowString(bytes.data() ? bytes.data() : "", static_cast<unsigned>(bytes.size()));
}

// Decoding of percent-escape runs.
#include "platform/ParsedURL.h"
#include "platform/text/TextEncoding.h"

namespace {
int hexValue(Utf16Unit unit) {
    if (unit >= '0' && unit <= '9')
        return unit - '0';
    if (unit >= 'A' && unit <= 'F')
        return unit - 'A' + 10;
    if (unit >= 'a' && unit <= 'f')
        return unit - 'a' + 10;
    return -1;
}

// The length test comes first, so a cut-off escape such as "%4" at the end is refused without
// reading past the text.
bool isEscapeAt(const String& text, unsigned i) {
    return i + 2 < text.length() && text[i] == '%' && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0;
}
}  // namespace

String decodeURLEscapeSequences(const String& text) {
    return decodeURLEscapeSequences(text, UTF8Encoding());
}

// Decodes a run of adjacent escapes as a whole, because one character may span several: in UTF-8
// "%C3%A9" is a single unit. An invalid encoding is replaced by UTF-8.
String decodeURLEscapeSequences(const String& text, const TextEncoding& encoding) {
    const TextEncoding& decoding = encoding.isValid() ? encoding : UTF8Encoding();
    Vector<Utf16Unit> result;
    unsigned copied = 0;
    int search = 0;
    while ((search = text.find(u'%', search)) >= 0) {
        unsigned runStart = static_cast<unsigned>(search);
        unsigned runEnd = runStart;
        Vector<char, 64> bytes;
        while (isEscapeAt(text, runEnd)) {
            bytes.append(static_cast<char>(hexValue(text[runEnd + 1]) * 16 + hexValue(text[runEnd + 2])));
            runEnd += 3;
        }
        if (runEnd == runStart) {
            // A '%' without two hex digits stays as it is; the search steps over it.
            search = static_cast<int>(runStart) + 1;
            continue;
        }
        search = static_cast<int>(runEnd);
        String decoded = decoding.decode(bytes.data(), bytes.size());
        // A run that decodes to nothing stays in the text as written: copied does not move, so a
        // later append takes it along.
        if (decoded.isEmpty())
            continue;
        // For "a%20b" this appends "a" and the space and sets copied to 4; the final append adds
        // "b".
        result.append(text.characters() + copied, runStart - copied);
        result.append(decoded.characters(), decoded.length());
        copied = runEnd;
    }
    if (!copied)
        return text;  // nothing decoded: the same text
    result.append(text.characters() + copied, text.length() - copied);
    return String::adopt(result);
}

/*
 * Turns the raw units of a matched CSS token into its text within the token's own buffer. The
 * marks of the kind are cut off first and escapes are decoded second; in the other order a decoded
 * quote or space could be taken for a mark or trimmed away. The result points into the caller's
 * units, which are overwritten, so the raw token cannot be read again afterwards.
 */
#include "css/parser/CSSTokenizerText.h"

#include "css/parser/CSSTokenizerKinds.h"
#include "css/parser/CSSTokenizerPatterns.h"

namespace {

void trimWhitespace(CSSTokenText& text) {
    while (text.length && isCSSWhitespace(text.characters[0])) {
        ++text.characters;
        --text.length;
    }
    while (text.length && isCSSWhitespace(text.characters[text.length - 1]))
        --text.length;
}

void strip(CSSTokenText& text, int front, int back) {
    text.characters += front;
    text.length -= front + back;
}

void stripByKind(int kind, CSSTokenText& text) {
    switch (static_cast<CSSTokenKind>(kind)) {
    case CSSTokenKind::STRING:
        strip(text, 1, 1);
        break;
    case CSSTokenKind::HEX:
    case CSSTokenKind::IDSEL:
        strip(text, 1, 0);
        break;
    case CSSTokenKind::URI:
        // For url( "a" ) the cut leaves the quoted a with a space on both sides, the trim removes
        // the spaces, and the quotes go last. The length test keeps a lone quote from giving a
        // negative length.
        strip(text, 4, 1);
        trimWhitespace(text);
        if (text.length >= 2 && (text.characters[0] == '"' || text.characters[0] == '\''))
            strip(text, 1, 1);
        break;
    case CSSTokenKind::VARCALL:
        strip(text, 12, 1);
        trimWhitespace(text);
        break;
    default:
        break;
    }
}

// Decodes backslash escapes left to right, writing over the text.
void unescape(int kind, CSSTokenText& text) {
    const bool inString = kind == tokenKindNumber(CSSTokenKind::STRING);
    const Utf16Unit* read = text.characters;
    const Utf16Unit* end = text.characters + text.length;
    // Each step reads at least as many units as it writes, so write never overtakes read.
    Utf16Unit* write = text.characters;
    while (read < end) {
        // A backslash that is the last unit escapes nothing and is copied.
        if (*read != '\\' || read + 1 == end) {
            *write++ = *read++;
            continue;
        }
        ++read;
        if (isCSSHexDigit(*read)) {
            unsigned value = 0;
            for (int count = 0; count < 6 && read < end && isCSSHexDigit(*read); ++count)
                value = value * 16 + cssHexDigitValue(*read++);
            // One white space ends the digits and is swallowed: "\41 b" becomes "Ab".
            if (read < end && isCSSWhitespace(*read))
                ++read;
            *write++ = value > 0xFFFF ? 0xFFFD : static_cast<Utf16Unit>(value);
        } else if (inString && (*read == '\n' || *read == '\f')) {
            ++read;
        } else if (inString && *read == '\r') {
            ++read;
            if (read < end && *read == '\n')
                ++read;
        } else {
            *write++ = *read++;
        }
    }
    text.length = static_cast<int>(write - text.characters);
}

}  // namespace

CSSTokenText cssTokenText(int kind, Utf16Unit* start, int length) {
    CSSTokenText text{start, length};
    stripByKind(kind, text);
    unescape(kind, text);
    return text;
}

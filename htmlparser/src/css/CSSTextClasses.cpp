/*
 * Tests whether text can stand unquoted as an identifier or URL, and whether a parser string
 * equals a given word. Text is read one UTF-16 unit at a time; units from 0x80 up count as
 * identifier characters, so surrogates need no decoding.
 */
#include "css/CSSNames.h"
#include "platform/ASCIICType.h"

namespace {
bool isIdentifierStart(Utf16Unit unit) {
    return isASCIIUpper(unit) || isASCIILower(unit) || unit == '_' || unit >= 0x80;
}
bool isIdentifierPart(Utf16Unit unit) {
    return isIdentifierStart(unit) || isASCIIDigit(unit) || unit == '-';
}
}  // namespace

bool isPlainCSSIdentifier(const String& text) {
    const Utf16Unit* characters = text.characters();
    unsigned length = text.length();
    // One leading dash is skipped: "-a" passes, while "-", "--a" and empty text fail.
    unsigned i = length && characters[0] == '-' ? 1 : 0;
    if (i >= length || !isIdentifierStart(characters[i]))
        return false;
    for (++i; i < length; ++i) {
        if (!isIdentifierPart(characters[i]))
            return false;
    }
    return true;
}

bool isPlainCSSURL(const String& text) {
    const Utf16Unit* characters = text.characters();
    for (unsigned i = 0; i < text.length(); ++i) {
        Utf16Unit unit = characters[i];
        if (unit <= 0x20 || unit == '"' || unit == '\'' || unit == '(' || unit == ')' || unit == 0x7F)
            return false;
    }
    return true;
}

bool parserStringEqualsLower(const CSSParserString& text, const char* lower) {
    if (text.length < 0)
        return false;
    for (int i = 0; i < text.length; ++i) {
        // Only the text is lowered, so the word must be lower case already. Testing for its
        // terminator first stops the loop from reading past a shorter word.
        if (!lower[i] || toASCIILower(text.characters[i]) != static_cast<unsigned char>(lower[i]))
            return false;
    }
    // Refuses a word that goes on after the text, such as "urls" for "url".
    return !lower[text.length];
}

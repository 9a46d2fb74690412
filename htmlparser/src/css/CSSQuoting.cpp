/*
 * Writes text back as CSS in two styles, each building its result in a local unit buffer before
 * handing it over in one piece. The quote functions return a new string: the IfNeeded pair hands
 * plain text back unchanged and sends the rest through quoteCSSString, which works unit by unit.
 * The serialize functions append to the caller's string and walk by code point, so a surrogate
 * pair is copied whole. The styles also differ after a hexadecimal escape: quoteCSSString adds a
 * space only where the next unit needs it, the serializers add one after each.
 */
#include "css/CSSQuoting.h"

#include "css/CSSNames.h"
#include "platform/ASCIICType.h"

namespace {
typedef Vector<Utf16Unit, 64> UnitBuilder;

bool isASCIIHexDigit(Utf16Unit unit) {
    return asciiDigitValue(unit) < 16;
}

// Lower-case hexadecimal without leading zeros.
void appendHex(UnitBuilder& out, UChar32 value) {
    static const char digits[] = "0123456789abcdef";
    Utf16Unit reversed[8];
    int count = 0;
    // Digits come out lowest first and are written back reversed: 0x1F stores f, then 1, and
    // appends "1f". Testing after the body makes zero give "0" instead of nothing.
    do {
        reversed[count++] = digits[value & 0xF];
        value >>= 4;
    } while (value);
    while (count)
        out.append(reversed[--count]);
}

// The code point at index (a surrogate pair joined, a lone surrogate as itself) and its width.
UChar32 codePointAt(const Utf16Unit* characters, unsigned length, unsigned index, unsigned& width) {
    Utf16Unit unit = characters[index];
    // The bound on index + 1 keeps a high surrogate at the very end from reading past the text; it
    // is then returned alone with width 1.
    if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < length) {
        Utf16Unit next = characters[index + 1];
        if (next >= 0xDC00 && next <= 0xDFFF) {
            width = 2;
            // For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            return 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
        }
    }
    width = 1;
    return unit;
}

void appendBuilt(String& output, const UnitBuilder& built) {
    output.append(built.data(), static_cast<unsigned>(built.size()));
}

// True for the space, DEL and ASCII punctuation other than '-' and '_'. Digits and a leading dash
// depend on position, so serializeIdentifier tests them before asking here.
bool needsIdentifierBackslash(UChar32 c) {
    return (c >= 0x20 && c <= 0x2F && c != '-') || (c >= 0x3A && c <= 0x40) || c == '[' || c == '\\'
        || c == ']' || c == '^' || c == '`' || (c >= 0x7B && c <= 0x7F);
}
}  // namespace

String quoteCSSString(const String& text) {
    const Utf16Unit* characters = text.characters();
    unsigned length = text.length();
    UnitBuilder out;
    out.reserveCapacity(length + 2);
    out.append(u'\'');
    // Set while the last thing written is a hexadecimal escape, whose end a reader finds only by
    // the next character. U+0001 before "a" must become "\1 a", since "\1a" would read as U+001A;
    // a real space needs the extra one too, because the reader swallows the first.
    bool afterEscape = false;
    for (unsigned i = 0; i < length; ++i) {
        Utf16Unit unit = characters[i];
        if (unit == '\\' || unit == '\'') {
            out.append(u'\\');
            out.append(unit);
            afterEscape = false;
        } else if (unit < 0x20 || unit == 0x7F) {
            out.append(u'\\');
            appendHex(out, unit);
            afterEscape = true;
        } else {
            if (afterEscape && (isASCIIHexDigit(unit) || unit == ' '))
                out.append(u' ');
            out.append(unit);
            afterEscape = false;
        }
    }
    out.append(u'\'');
    return String(out.data(), out.size());
}

String quoteCSSStringIfNeeded(const String& text) {
    return isPlainCSSIdentifier(text) ? text : quoteCSSString(text);
}

String quoteCSSURLIfNeeded(const String& text) {
    return isPlainCSSURL(text) ? text : quoteCSSString(text);
}

void serializeIdentifier(const String& identifier, String& output) {
    const Utf16Unit* characters = identifier.characters();
    unsigned length = identifier.length();
    UnitBuilder out;
    bool firstWasDash = false;
    // Counts code points while i counts units, so "first" and "second" stay right after a
    // surrogate pair.
    unsigned position = 0;
    for (unsigned i = 0, width = 1; i < length; i += width, ++position) {
        UChar32 c = codePointAt(characters, length, i, width);
        bool first = position == 0;
        bool secondAfterDash = position == 1 && firstWasDash;
        if (first)
            firstWasDash = c == '-';
        // An identifier cannot start with a digit, nor with a dash and a digit: "1a" becomes "\31
        // a" and "-1" becomes "-\31 " with its closing space.
        if (c <= 0x1F || (isASCIIDigit(c) && (first || secondAfterDash))) {
            out.append(u'\\');
            appendHex(out, c);
            out.append(u' ');
        } else if (c == '-' && secondAfterDash) {
            out.append(u'\\');
            out.append(u'-');
        } else if (needsIdentifierBackslash(c)) {
            out.append(u'\\');
            // The cast loses nothing, as the test accepts only ASCII.
            out.append(static_cast<Utf16Unit>(c));
        } else {
            out.append(characters + i, width);
        }
    }
    appendBuilt(output, out);
}

void serializeString(const String& text, String& output) {
    const Utf16Unit* characters = text.characters();
    unsigned length = text.length();
    UnitBuilder out;
    out.append(u'"');
    for (unsigned i = 0, width = 1; i < length; i += width) {
        UChar32 c = codePointAt(characters, length, i, width);
        if (c <= 0x1F) {
            out.append(u'\\');
            appendHex(out, c);
            out.append(u' ');
        } else if (c == '"' || c == '\\') {
            out.append(u'\\');
            out.append(static_cast<Utf16Unit>(c));
        } else {
            out.append(characters + i, width);
        }
    }
    out.append(u'"');
    appendBuilt(output, out);
}

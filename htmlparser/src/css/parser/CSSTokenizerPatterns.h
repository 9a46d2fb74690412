// The patterns that CSS tokens are made of, matched at a position of a zero-terminated buffer.
// Each returns the end of its longest match there, or null. A zero unit never matches, so no
// pattern reads past the first one; a pattern that reads it while it could still grow notes that
// in reachedEnd, which is how the tokenizer knows that a token touched the end of the input.
// Once the work is asked to stop, every unit reads as that end.
#pragma once

#include "platform/UnicodeTypes.h"
#include "platform/WorkInterruption.h"

inline bool isCSSWhitespace(Utf16Unit c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
inline bool isCSSHexDigit(Utf16Unit c) {
    return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}
inline int cssHexDigitValue(Utf16Unit c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

class CSSPatternScan {
public:
    // The interruption is asked every few thousand units read.
    explicit CSSPatternScan(WorkInterruption::Poll& interruption) : interruption_(interruption) {}

    bool reachedEnd = false;

    // Whether the unit at p may be read: false, with the end noted, for a zero unit or once the
    // work was asked to stop.
    bool readable(const Utf16Unit* p) {
        if (*p && !interruption_.stop())
            return true;
        reachedEnd = true;
        return false;
    }
    // Consumes one unit for which accepts(unit) holds; the end is noted and refused.
    template <typename Accepts>
    bool take(const Utf16Unit*& p, Accepts accepts) {
        if (!readable(p) || !accepts(*p))
            return false;
        ++p;
        return true;
    }
    bool takeUnit(const Utf16Unit*& p, Utf16Unit unit) {
        return take(p, [unit](Utf16Unit c) { return c == unit; });
    }
    void skipWhitespace(const Utf16Unit*& p) {
        while (take(p, isCSSWhitespace)) {
        }
    }

    // An ASCII text, letters matched without regard to case (the text is lower case).
    const Utf16Unit* literal(const Utf16Unit* p, const char* lowerText);
    // nmstart nmchar*, and ident: an optional "-" before it.
    const Utf16Unit* name(const Utf16Unit* p);
    const Utf16Unit* ident(const Utf16Unit* p);
    // One or more digits, or digits "." digits; and digits alone.
    const Utf16Unit* number(const Utf16Unit* p);
    const Utf16Unit* digits(const Utf16Unit* p);
    // "/*" up to the first "*/".
    const Utf16Unit* comment(const Utf16Unit* p);
    // A quoted string. Strings can end at more than one place ('"a\"b"' ends after the second
    // and the fourth quote), so each end is handed to onEnd in order.
    template <typename OnEnd>
    void string(const Utf16Unit* p, OnEnd onEnd);
    // The body of an unquoted url() and the closing parenthesis: w url w ")".
    const Utf16Unit* unquotedURLTail(const Utf16Unit* p);

private:
    // One name character, or one escape; p is left alone when there is none.
    bool nameItem(const Utf16Unit*& p, bool first);

    WorkInterruption::Poll& interruption_;
};

inline bool isCSSNonASCII(Utf16Unit c) {
    return c >= 0x80;
}
// What may follow a backslash as an escaped character.
inline bool isCSSEscapedUnit(Utf16Unit c) {
    return (c >= 0x20 && c <= 0x7E) || isCSSNonASCII(c);
}

template <typename OnEnd>
void CSSPatternScan::string(const Utf16Unit* p, OnEnd onEnd) {
    Utf16Unit quote = *p;
    if (quote != '"' && quote != '\'')
        return;
    ++p;
    // The states that are live after the units read so far: inside the body, right after a
    // backslash, right after a backslash and a CR (a following LF belongs to the line break),
    // and the count of hexadecimal digits of an escape in progress.
    bool body = true;
    bool escape = false;
    bool escapedCR = false;
    int hexDigits = 0;
    for (;; ++p) {
        if (!readable(p))
            return;
        Utf16Unit c = *p;
        bool nextBody = false;
        bool nextEscape = false;
        bool nextEscapedCR = false;
        int nextHexDigits = 0;
        if (body) {
            if (c == quote)
                onEnd(p + 1);
            else if (c == '\t' || (c >= 0x20 && c <= 0x7E) || isCSSNonASCII(c)) {
                nextBody = true;
                nextEscape = c == '\\';
            }
        }
        if (escape) {
            if (c == '\r')
                nextEscapedCR = true;
            if (isCSSHexDigit(c))
                nextHexDigits = 1;
            if (c == '\n' || c == '\r' || c == '\f' || isCSSEscapedUnit(c))
                nextBody = true;
        }
        if (escapedCR && c == '\n')
            nextBody = true;
        if (hexDigits) {
            if (isCSSHexDigit(c) && hexDigits < 6)
                nextHexDigits = hexDigits + 1;
            if (isCSSWhitespace(c))
                nextBody = true;
        }
        body = nextBody;
        escape = nextEscape;
        escapedCR = nextEscapedCR;
        hexDigits = nextHexDigits;
        if (!body && !escape && !escapedCR && !hexDigits)
            return;
    }
}

#include "css/parser/CSSTokenizerPatterns.h"

namespace {

bool isDigit(Utf16Unit c) {
    return c >= '0' && c <= '9';
}
bool isLetter(Utf16Unit c) {
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}
bool isNameStart(Utf16Unit c) {
    return c == '_' || isLetter(c) || isCSSNonASCII(c);
}
bool isNameUnit(Utf16Unit c) {
    return isNameStart(c) || c == '-' || isDigit(c);
}
// The unquoted url() body: "!", "#" to "&", "*" to "~" and non-ASCII (a backslash among them).
bool isURLUnit(Utf16Unit c) {
    return c == '!' || (c >= '#' && c <= '&') || (c >= '*' && c <= '~') || isCSSNonASCII(c);
}

}  // namespace

const Utf16Unit* CSSPatternScan::literal(const Utf16Unit* p, const char* lowerText) {
    for (; *lowerText; ++lowerText) {
        char expected = *lowerText;
        if (!take(p, [expected](Utf16Unit c) { return (isLetter(c) ? (c | 0x20) : c) == expected; }))
            return nullptr;
    }
    return p;
}

bool CSSPatternScan::nameItem(const Utf16Unit*& p, bool first) {
    if (take(p, first ? isNameStart : isNameUnit))
        return true;
    if (*p != '\\')
        return false;
    const Utf16Unit* q = p + 1;
    if (!take(q, isCSSEscapedUnit))
        return false;
    if (isCSSHexDigit(q[-1])) {
        // A hexadecimal escape: up to six digits, then at most one white-space unit. Digits past
        // the sixth are name characters of their own, so the longest match is the greedy one.
        int count = 1;
        while (count < 6 && take(q, isCSSHexDigit))
            ++count;
        take(q, isCSSWhitespace);
    }
    p = q;
    return true;
}

const Utf16Unit* CSSPatternScan::name(const Utf16Unit* p) {
    if (!nameItem(p, true))
        return nullptr;
    while (nameItem(p, false)) {
    }
    return p;
}

const Utf16Unit* CSSPatternScan::ident(const Utf16Unit* p) {
    if (*p == '-')
        ++p;
    return name(p);
}

const Utf16Unit* CSSPatternScan::digits(const Utf16Unit* p) {
    const Utf16Unit* q = p;
    while (take(q, isDigit)) {
    }
    return q == p ? nullptr : q;
}

const Utf16Unit* CSSPatternScan::number(const Utf16Unit* p) {
    const Utf16Unit* integerEnd = digits(p);
    const Utf16Unit* q = integerEnd ? integerEnd : p;
    if (*q != '.')
        return integerEnd;
    const Utf16Unit* fractionEnd = digits(q + 1);
    return fractionEnd ? fractionEnd : integerEnd;
}

const Utf16Unit* CSSPatternScan::comment(const Utf16Unit* p) {
    const Utf16Unit* q = literal(p, "/*");
    if (!q)
        return nullptr;
    for (; readable(q); ++q) {
        if (q[0] == '*' && q[1] == '/')
            return q + 2;
    }
    return nullptr;
}

const Utf16Unit* CSSPatternScan::unquotedURLTail(const Utf16Unit* p) {
    // Live states: leading white space, the body (which may be empty), right after a backslash,
    // the digit count of a hexadecimal escape, trailing white space. Each empty part lets the
    // next one start at once.
    bool leading = true;
    bool body = true;
    bool escape = false;
    int hexDigits = 0;
    bool trailing = true;
    const Utf16Unit* end = nullptr;
    for (;; ++p) {
        if (!readable(p))
            return end;
        Utf16Unit c = *p;
        bool nextLeading = leading && isCSSWhitespace(c);
        bool nextBody = nextLeading;
        bool nextEscape = false;
        int nextHexDigits = 0;
        bool nextTrailing = false;
        if (body && isURLUnit(c)) {
            nextBody = true;
            nextEscape = c == '\\';
        }
        if (escape && isCSSEscapedUnit(c)) {
            nextBody = true;
            if (isCSSHexDigit(c))
                nextHexDigits = 1;
        }
        if (hexDigits) {
            if (isCSSHexDigit(c) && hexDigits < 6)
                nextHexDigits = hexDigits + 1;
            if (isCSSWhitespace(c))
                nextBody = true;
        }
        if (trailing && c == ')')
            end = p + 1;
        nextTrailing = nextBody || (trailing && isCSSWhitespace(c));
        leading = nextLeading;
        body = nextBody;
        escape = nextEscape;
        hexDigits = nextHexDigits;
        trailing = nextTrailing;
        if (!leading && !body && !escape && !hexDigits && !trailing)
            return end;
    }
}

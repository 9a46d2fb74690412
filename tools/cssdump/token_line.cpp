/*
 * Turns the tokenizer's current token into one line of printable text without advancing it. The
 * kind picks the form: end of input, a bare character, or a name with an optional payload. Text
 * from the input goes through appendText, which keeps control characters from breaking the line.
 */
#include "token_line.h"

#include <cstdio>

#include "css/parser/CSSTokenizerKinds.h"
#include "os/utf8_conversion.h"

namespace {

bool isLeadSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isTrailSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void appendEscapedUnit(std::string& out, char16_t unit) {
    // Six characters and the terminating NUL need seven bytes.
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(unit));
    out += escape;
}

// UTF-8, with controls, DEL and lone surrogates as \uXXXX and the backslash doubled.
void appendText(std::string& out, const char16_t* units, int length) {
    for (int i = 0; i < length; ++i) {
        char16_t unit = units[i];
        if (isLeadSurrogate(unit) && i + 1 < length && isTrailSurrogate(units[i + 1])) {
            // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200
            // = 0x1F600. The extra increment then skips the trail unit, which would otherwise be
            // escaped as a lone one.
            OS::appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit < 0x20 || unit == 0x7F || isLeadSurrogate(unit) || isTrailSurrogate(unit)) {
            appendEscapedUnit(out, unit);
        } else if (unit == '\\') {
            // Keeps a backslash in the input distinct from an escape written here.
            out += "\\\\";
        } else {
            OS::appendUtf8(out, unit);
        }
    }
}

}  // namespace

std::string tokenLine(const CSSTokenizer& tokenizer) {
    int kind = tokenizer.kind();
    if (!kind)
        return "EOF";
    const char* name = cssTokenKindName(kind);
    std::string line;
    // A kind without a name is itself the character's code.
    if (!name) {
        char16_t unit = static_cast<char16_t>(kind);
        line += '\'';
        appendText(line, &unit, 1);
        line += '\'';
        return line;
    }
    line = name;
    switch (cssTokenValueKind(kind)) {
    case CSSTokenValueKind::Text:
        line += ' ';
        appendText(line, tokenizer.characters(), tokenizer.length());
        break;
    case CSSTokenValueKind::Number: {
        char number[64];
        // Six significant digits: 0.1234567 prints as 0.123457 and 1234567 as 1.23457e+06.
        std::snprintf(number, sizeof number, " %.6lg", tokenizer.number());
        line += number;
        break;
    }
    case CSSTokenValueKind::None:
        break;
    }
    return line;
}

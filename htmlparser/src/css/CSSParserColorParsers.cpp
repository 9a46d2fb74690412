// Colours: keywords by the rule, hexadecimal digits, rgb()/rgba()/hsl()/hsla() and colour text.
#include "css/CSSParser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "css/CSSColor.h"
#include "css/CSSSpecialValueParsers.h"
#include "css/CSSValueParserSupport.h"
#include "platform/ASCIICType.h"

namespace {

// Turns colour tokens and colour text into a packed integer or a colour value. parseColorProperty
// keeps a keyword its rule accepts as it stands and sends other tokens to parseColor, which relies
// on parseColorFromValue. There, plain text goes to the text reader, while function tokens have
// their arguments checked and scaled by parseColorParameters or parseHSLParameters before they are
// packed. The parser's m_strict flag decides whether quirks forms such as a bare number count.
// Failure comes back as false or a null pointer, and the token list moves on in parseColorProperty
// alone, after success.
typedef CSSPrimitiveValue P;

bool isColorTextSpace(Utf16Unit c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// One integer of "rgb(r, g, b)" text up to its separator; digits past 255 are skipped.
bool readColorTextInteger(const Utf16Unit* characters, unsigned length, unsigned& position, char separator, int& value) {
    while (position < length && isColorTextSpace(characters[position]))
        ++position;
    // A minus sign is accepted but makes the result 0, so "-20" reads as 0 and is not a failure.
    bool negative = position < length && characters[position] == '-';
    if (negative)
        ++position;
    if (position >= length || !isASCIIDigit(characters[position]))
        return false;
    int accumulated = 0;
    for (; position < length && isASCIIDigit(characters[position]); ++position) {
        // Stopping at 255 keeps long digit runs from overflowing: "999" goes 9, 99, then 999 cut
        // to 255, and further digits change nothing.
        if (accumulated < 255)
            accumulated = std::min(accumulated * 10 + (characters[position] - '0'), 255);
    }
    while (position < length && isColorTextSpace(characters[position]))
        ++position;
    // The separator must come next, which is why "1.5" and "50%" fail here. value is still
    // unwritten at this point.
    if (position >= length || characters[position] != separator)
        return false;
    ++position;
    value = negative ? 0 : accumulated;
    return true;
}

double clampTo(double value, double maximum) {
    // A NaN fails the first comparison and so becomes 0.
    return value > 0 ? (value < maximum ? value : maximum) : 0;
}

// An rgb() component: 0..255 from an integer or from a percentage of 256.
int colorComponent(double number, bool percentage) {
    // Written as a negated comparison so that NaN gives 0 along with negative numbers; casting NaN
    // to int would be undefined.
    if (!(number > 0))
        return 0;
    // 50% gives 128 and 20% gives 51.2, cut to 51; 100% would give 256, so it is held at 255.
    if (percentage)
        return number >= 100 ? 255 : static_cast<int>(number * 256 / 100);
    return number >= 255 ? 255 : static_cast<int>(number);
}

// The alpha argument: a number clamped to 0..1, scaled to 0..255.
int alphaComponent(double number) {
    // The factor is the largest double below 256, so an alpha of 1 truncates to 255 and never
    // reaches 256, while 0.5 gives 127.
    return static_cast<int>(clampTo(number, 1) * std::nextafter(256.0, 0.0));
}

// The hue in turns from degrees: the whole degrees modulo 360 (an infinite hue counts as 0).
double hueFraction(double degrees) {
    double remainder = std::fmod(degrees, 360.0);
    // fmod of an infinite hue is NaN, which must not be cast to int.
    int whole = std::isfinite(remainder) ? static_cast<int>(remainder) : 0;
    // fmod keeps the sign, so 360 is added before the second modulo: -120 becomes 240, or two
    // thirds of a turn.
    return ((whole + 360) % 360) / 360.0;
}

bool isOperatorAt(CSSValueTokenList& args, unsigned index) {
    CSSValueToken* value = args.valueAt(index);
    return value && value->unit == CSSValueToken::Operator;
}

}  // namespace

bool CSSParser::parseColor(const String& text, uint32_t& color, bool strict) {
    return parseColor(text.characters(), text.length(), color, strict);
}

bool CSSParser::parseColor(const Utf16Unit* characters, unsigned length, uint32_t& color, bool strict) {
    // Hexadecimal digits are tried on non-strict calls alone; text that fails falls through to the
    // "rgb(" form.
    if (!strict && length >= 3 && Color::parseHexColor(characters, length, color))
        return true;
    static const char prefix[] = "rgb(";
    // The length test comes first because four characters are read unconditionally after it. The
    // match is case-sensitive.
    if (length < 4 || characters[0] != prefix[0] || characters[1] != prefix[1] || characters[2] != prefix[2]
        || characters[3] != prefix[3])
        return false;
    unsigned position = 4;
    int red, green, blue;
    // Each call moves position past its separator, so the order of the calls is the order of the
    // components. The last test refuses text after the closing bracket.
    if (!readColorTextInteger(characters, length, position, ',', red)
        || !readColorTextInteger(characters, length, position, ',', green)
        || !readColorTextInteger(characters, length, position, ')', blue) || position != length)
        return false;
    color = makeRGB(red, green, blue);
    return true;
}

CountedPtr<CSSPrimitiveValue> CSSParser::parseColor(CSSValueToken* value) {
    // A null argument means the current token of m_valueList. The list is not advanced, so the
    // caller must step over the token.
    if (!value)
        value = m_valueList ? m_valueList->current() : nullptr;
    uint32_t color = 0;
    if (!value || !parseColorFromValue(value, color))
        return nullptr;
    return P::createColor(color);
}

bool CSSParser::parseColorFromValue(CSSValueToken* value, uint32_t& color) {
    if (!m_strict && value->unit == P::CSS_NUMBER && value->fValue >= 0 && value->fValue < 1000000) {
        // A bare number in quirks mode is read as six hexadecimal digits.
        char digits[16];
        // Zero padding matters: 123 becomes "000123", six digits, where "123" would be three-digit
        // text.
        std::snprintf(digits, sizeof digits, "%06d", static_cast<int>(value->fValue + 0.5));
        return parseColor(String(digits), color, false);
    }
    if (value->unit == P::CSS_PARSER_HEXCOLOR || value->unit == P::CSS_IDENT
        || (!m_strict && value->unit == P::CSS_DIMENSION)) {
        const CSSParserString& text = value->string;
        // Strictness is passed on for identifiers alone, so a hexadecimal colour token is still
        // read as digits in strict mode, while a strict identifier is not. A negative length
        // counts as empty text.
        return parseColor(text.characters, text.length > 0 ? static_cast<unsigned>(text.length) : 0, color,
                          m_strict && value->unit == P::CSS_IDENT);
    }
    if (value->unit != CSSValueToken::Function || !value->function || !value->function->args)
        return false;
    // Separators are tokens too: three components and two separators make 5, and a fourth
    // component with its separator makes 7.
    unsigned arguments = value->function->args->size();
    if ((isFunctionNamed(value, "rgb(") && arguments == 5) || (isFunctionNamed(value, "rgba(") && arguments == 7)) {
        int components[4] = {0, 0, 0, 255};
        if (!parseColorParameters(value, components, arguments == 7))
            return false;
        color = makeRGBA(components[0], components[1], components[2], components[3]);
        return true;
    }
    if ((isFunctionNamed(value, "hsl(") && arguments == 5) || (isFunctionNamed(value, "hsla(") && arguments == 7)) {
        double components[4] = {0, 0, 0, 1};
        if (!parseHSLParameters(value, components, arguments == 7))
            return false;
        color = makeRGBAFromHSLA(components[0], components[1], components[2], components[3]);
        return true;
    }
    return false;
}

bool CSSParser::parseColorParameters(CSSValueToken* function, int* components, bool withAlpha) {
    CSSValueTokenList& args = *function->function->args;
    CSSValueToken* value = args.valueAt(0);
    bool percentage;
    // The first argument settles the kind for all three, so a mix such as 10%, 20, 30% is refused.
    // The caller has already checked the argument count, so index 0 exists.
    if (validUnit(value, FInteger, true))
        percentage = false;
    else if (validUnit(value, FPercent, true))
        percentage = true;
    else
        return false;
    unsigned mode = percentage ? FPercent : FInteger;
    for (unsigned i = 0; i < 3; ++i) {
        // Components sit at the even indexes 0, 2 and 4, with their separators at 1 and 3; alpha
        // is at 6, after the separator at 5.
        value = args.valueAt(2 * i);
        if ((i && !isOperatorAt(args, 2 * i - 1)) || !value || !validUnit(value, mode, true))
            return false;
        components[i] = colorComponent(value->fValue, percentage);
    }
    if (withAlpha) {
        value = args.valueAt(6);
        if (!isOperatorAt(args, 5) || !value || !validUnit(value, FNumber, true))
            return false;
        components[3] = alphaComponent(value->fValue);
    }
    return true;
}

// Fills components with fractions of 1: the hue as part of a turn, then saturation and lightness
// from percentages, so 150% is clamped to 1. Without alpha, components[3] keeps the caller's
// default of 1.
bool CSSParser::parseHSLParameters(CSSValueToken* function, double* components, bool withAlpha) {
    CSSValueTokenList& args = *function->function->args;
    CSSValueToken* value = args.valueAt(0);
    if (!value || !validUnit(value, FNumber, true))
        return false;
    components[0] = hueFraction(value->fValue);
    for (unsigned i = 1; i < 3; ++i) {
        value = args.valueAt(2 * i);
        if (!isOperatorAt(args, 2 * i - 1) || !value || !validUnit(value, FPercent, true))
            return false;
        components[i] = clampTo(value->fValue, 100) / 100;
    }
    if (withAlpha) {
        value = args.valueAt(6);
        if (!isOperatorAt(args, 5) || !value || !validUnit(value, FNumber, true))
            return false;
        components[3] = clampTo(value->fValue, 1);
    }
    return true;
}

bool parseColorProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    CSSValueToken* value = parser.m_valueList->current();
    CountedPtr<CSSPrimitiveValue> color;
    // The keyword test comes first, so an accepted keyword is stored as an identifier and not
    // resolved to a colour.
    if (value->id && rule.acceptsKeyword(value->id, parser.m_strict))
        color = P::createIdentifier(value->id);
    else
        color = parser.parseColor(value);
    if (!color)
        return false;
    parser.m_valueList->next();
    return addParsedValue(parser, rule.property, color, important);
}

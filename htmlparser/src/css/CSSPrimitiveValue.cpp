/*
 * Stores one CSS value in a union whose active member is told by the unit alone, so construction,
 * reading, printing and destruction must all agree on what each unit holds. Numbers, keywords and
 * colours are first sought in shared caches, while texts, rects, pairs and operators are made
 * anew. Values can be printed as CSS text or turned back into parser tokens, the reverse of what a
 * token's createCSSValue does.
 */
#include "css/CSSPrimitiveValue.h"

#include "css/CSSQuoting.h"
#include "css/CSSValueCaches.h"

namespace {
// Unit suffixes of the numeric types that print as number + suffix.
const char* unitSuffix(int unit) {
    switch (unit) {
    case CSSPrimitiveValue::CSS_PERCENTAGE: return "%";
    case CSSPrimitiveValue::CSS_EMS: return "em";
    case CSSPrimitiveValue::CSS_EXS: return "ex";
    case CSSPrimitiveValue::CSS_PX: return "px";
    case CSSPrimitiveValue::CSS_CM: return "cm";
    case CSSPrimitiveValue::CSS_MM: return "mm";
    case CSSPrimitiveValue::CSS_IN: return "in";
    case CSSPrimitiveValue::CSS_PT: return "pt";
    case CSSPrimitiveValue::CSS_PC: return "pc";
    case CSSPrimitiveValue::CSS_DEG: return "deg";
    case CSSPrimitiveValue::CSS_RAD: return "rad";
    case CSSPrimitiveValue::CSS_GRAD: return "grad";
    case CSSPrimitiveValue::CSS_MS: return "ms";
    case CSSPrimitiveValue::CSS_S: return "s";
    case CSSPrimitiveValue::CSS_HZ: return "hz";
    case CSSPrimitiveValue::CSS_KHZ: return "khz";
    case CSSPrimitiveValue::CSS_TURN: return "turn";
    case CSSPrimitiveValue::CSS_REMS: return "rem";
    default: return nullptr;
    }
}

String textOf(const CSSValue* value) {
    // Lets a pair with an empty half be printed without a null dereference.
    return value ? value->cssText() : String();
}

bool isDOMNumericUnit(unsigned unit) {
    return unit >= CSSPrimitiveValue::CSS_NUMBER && unit <= CSSPrimitiveValue::CSS_DIMENSION;
}
}  // namespace

// The last three units are named one by one because their numbers lie outside the run that ends at
// CSS_DIMENSION.
bool CSSPrimitiveValue::hasNumberPayload(int unit) {
    return (unit >= CSS_UNKNOWN && unit <= CSS_DIMENSION) || unit == CSS_PARSER_INTEGER
        || unit == CSS_TURN || unit == CSS_REMS;
}

// The destructor releases a string for exactly these units, so a unit listed here must be one
// whose constructor sets the string member.
bool CSSPrimitiveValue::hasStringPayload(int unit) {
    switch (unit) {
    case CSS_STRING:
    case CSS_URI:
    case CSS_ATTR:
    case CSS_PARSER_VARIABLE_FUNCTION_SYNTAX:
    case CSS_PARSER_HEXCOLOR:
    case CSS_PARSER_IDENTIFIER:
        return true;
    default:
        return false;
    }
}

CSSPrimitiveValue::CSSPrimitiveValue(double number, UnitTypes unit)
    : m_unit(hasNumberPayload(unit) ? unit : CSS_UNKNOWN) {
    m_value.num = number;
}

CSSPrimitiveValue::CSSPrimitiveValue(const String& text, UnitTypes unit)
    : m_unit(hasStringPayload(unit) ? unit : CSS_UNKNOWN) {
    // Set first so that a null String or a refused unit leaves a null pointer. No reference is
    // taken for CSS_UNKNOWN, because the destructor would not release it.
    m_value.string = nullptr;
    if (m_unit != CSS_UNKNOWN && text.impl()) {
        m_value.string = text.impl();
        m_value.string->ref();
    }
}

// The unit is not checked here, so callers must pass one whose payload is an integer.
CSSPrimitiveValue::CSSPrimitiveValue(UnitTypes unit, uint32_t integer) : m_unit(unit) {
    if (unit == CSS_RGBCOLOR)
        m_value.rgbcolor = integer;
    else
        m_value.ident = static_cast<int>(integer);
}

CSSPrimitiveValue::CSSPrimitiveValue(CountedPtr<Rect> rect) : m_unit(CSS_RECT) {
    // The reference moves from the smart pointer into the union, and the destructor gives it back.
    m_value.rect = rect.releaseRef();
}

CSSPrimitiveValue::CSSPrimitiveValue(CountedPtr<Pair> pair) : m_unit(CSS_PAIR) {
    m_value.pair = pair.releaseRef();
}

CSSPrimitiveValue::~CSSPrimitiveValue() {
    // The unit picks the union member to release; numbers, keywords, colours and operators hold no
    // reference.
    if (hasStringPayload(m_unit)) {
        if (m_value.string)
            m_value.string->deref();
    } else if (m_unit == CSS_RECT) {
        if (m_value.rect)
            m_value.rect->deref();
    } else if (m_unit == CSS_PAIR) {
        if (m_value.pair)
            m_value.pair->deref();
    }
}

CountedPtr<CSSPrimitiveValue> CSSPrimitiveValue::create(double number, UnitTypes unit) {
    // A null from the cache means the number is not shared, and a new value is made. A cached
    // value may have many holders, so it must not be changed after construction.
    if (CountedPtr<CSSPrimitiveValue> cached = CSSValueCaches::number(number, unit))
        return cached;
    return adoptRef(new CSSPrimitiveValue(number, unit));
}

CountedPtr<CSSPrimitiveValue> CSSPrimitiveValue::createIdentifier(int id) {
    if (CountedPtr<CSSPrimitiveValue> cached = CSSValueCaches::identifier(id))
        return cached;
    return adoptRef(new CSSPrimitiveValue(CSS_IDENT, static_cast<uint32_t>(id)));
}

CountedPtr<CSSPrimitiveValue> CSSPrimitiveValue::createColor(uint32_t argb) {
    // There is no fallback here, so the cache has to supply a value for any colour.
    return CSSValueCaches::color(argb);
}

CountedPtr<CSSPrimitiveValue> CSSPrimitiveValue::create(const String& text, UnitTypes unit) {
    return adoptRef(new CSSPrimitiveValue(text, unit));
}

CountedPtr<CSSPrimitiveValue> CSSPrimitiveValue::create(CountedPtr<Rect> rect) {
    return adoptRef(new CSSPrimitiveValue(std::move(rect)));
}

CountedPtr<CSSPrimitiveValue> CSSPrimitiveValue::create(CountedPtr<Pair> pair) {
    return adoptRef(new CSSPrimitiveValue(std::move(pair)));
}

CountedPtr<CSSPrimitiveValue> CSSPrimitiveValue::createParserOperator(int character) {
    return adoptRef(new CSSPrimitiveValue(CSS_PARSER_OPERATOR, static_cast<uint32_t>(character)));
}

double CSSPrimitiveValue::getDoubleValue(unsigned short unit) const {
    // CSS_TURN and CSS_REMS lie outside the range, so 2rem reads as 0 here whatever unit is asked
    // for.
    return isDOMNumericUnit(m_unit) && isDOMNumericUnit(unit) ? m_value.num : 0;
}

String CSSPrimitiveValue::getStringValue() const {
    return hasStringPayload(m_unit) ? String(m_value.string) : String();
}

String CSSPrimitiveValue::cssText() const {
    switch (m_unit) {
    case CSS_NUMBER:
    case CSS_PARSER_INTEGER:
        return String::number(m_value.num);
    case CSS_STRING:
        return quoteCSSStringIfNeeded(getStringValue());
    case CSS_URI:
        return "url(" + quoteCSSURLIfNeeded(getStringValue()) + ")";
    case CSS_IDENT:
        if (m_value.ident == 4)
            return "hidden";
        if (m_value.ident == 287)
            return "visible";
        return String::number(m_value.ident);
    case CSS_ATTR:
        // The prefix is expected to bring the opening bracket, as only the closing one is added
        // here.
        return CSSValueCaches::attrPrefix() + getStringValue() + ")";
    case CSS_PAIR:
        return textOf(m_value.pair->first()) + " " + textOf(m_value.pair->second());
    case CSS_PARSER_OPERATOR: {
        // An operator is stored as its character code, and the cast keeps the low eight bits,
        // enough for "," and "/".
        Utf16Unit character = static_cast<unsigned char>(m_value.ident);
        return String(&character, 1);
    }
    case CSS_PARSER_VARIABLE_FUNCTION_SYNTAX:
        return "-webkit-var(" + getStringValue() + ")";
    default:
        // The remaining numeric units print as number and suffix, 12 in CSS_PX as "12px"; a unit
        // without a suffix gives the null String.
        if (const char* suffix = unitSuffix(m_unit))
            return String::number(m_value.num) + suffix;
        return String();
    }
}

OwnedCSSValueToken CSSPrimitiveValue::parserValue() const {
    CSSValueToken token = CSSValueToken::empty();
    token.unit = CSS_IDENT;
    // CSS_UNKNOWN is left out, unlike in hasNumberPayload, so a number without a known unit is not
    // passed on.
    if ((m_unit >= CSS_NUMBER && m_unit <= CSS_DIMENSION) || m_unit == CSS_TURN || m_unit == CSS_REMS) {
        token.unit = m_unit;
        token.fValue = m_value.num;
    } else if (hasStringPayload(m_unit) && m_unit != CSS_ATTR) {
        // Undoes the change made by createCSSValue, which stores an identifier without a keyword
        // id as CSS_PARSER_IDENTIFIER. CSS_ATTR is kept out because createCSSValue has no case for
        // it.
        token.unit = m_unit == CSS_PARSER_IDENTIFIER ? int(CSS_IDENT) : int(m_unit);
        // The characters are borrowed without a reference, so this value must outlive the token.
        token.string.characters = m_value.string ? m_value.string->characters() : nullptr;
        token.string.length = m_value.string ? static_cast<int>(m_value.string->length()) : 0;
    } else if (m_unit == CSS_PARSER_OPERATOR) {
        token.unit = CSSValueToken::Operator;
        token.iValue = m_value.ident;
    } else if (m_unit == CSS_PARSER_INTEGER) {
        token.unit = CSS_NUMBER;
        // The flag lets createCSSValue restore CSS_PARSER_INTEGER, and lets validUnit accept the
        // number for FInteger.
        token.isInt = true;
        token.fValue = m_value.num;
    }
    return OwnedCSSValueToken(token);
}

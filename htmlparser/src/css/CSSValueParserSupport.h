// Small pieces shared by the value parsers.
#pragma once

#include "css/CSSParser.h"
#include "css/CSSPrimitiveValue.h"
#include "css/CSSValueRule.h"

// A "," or "/" term.
inline bool isOperatorToken(const CSSValueToken* value, char character) {
    return value && value->unit == CSSValueToken::Operator && value->iValue == character;
}

// Terms whose payload is text (identifiers, strings, URIs, dimensions and the like).
inline bool hasTextPayload(const CSSValueToken& value) {
    return value.unit == CSSPrimitiveValue::CSS_IDENT || value.unit == CSSPrimitiveValue::CSS_STRING
        || value.unit == CSSPrimitiveValue::CSS_URI || value.unit == CSSPrimitiveValue::CSS_DIMENSION
        || value.unit == CSSPrimitiveValue::CSS_UNICODE_RANGE
        || value.unit == CSSPrimitiveValue::CSS_PARSER_HEXCOLOR
        || value.unit == CSSPrimitiveValue::CSS_PARSER_VARIABLE_FUNCTION_SYNTAX;
}

// The term's text; the null String for a term without text.
inline String tokenText(const CSSValueToken& value) {
    return hasTextPayload(value) ? value.string.toString() : String();
}

// A function term whose name (with its "(") is `lowerName`, ASCII case ignored.
bool isFunctionNamed(const CSSValueToken* value, const char* lowerName);

// A number value of the term's unit; the quirky em becomes a quirk value in em.
CountedPtr<CSSPrimitiveValue> numberValueOf(const CSSValueToken& value);

// The URI term as an image value of the URL the style sheet completes; null without a sheet.
CountedPtr<CSSPrimitiveValue> imageValueOf(const CSSParser&, const CSSValueToken& value);

// The term by the rule's keywords, string and unit test; null when the rule refuses it.
CountedPtr<CSSPrimitiveValue> ruleValueOf(const CSSParser&, const CSSValueRule&, CSSValueToken& value);

// The ending of most rules once the value is made and its terms passed: no value, or terms left
// over outside a shorthand, refuse; otherwise the property is added.
bool addParsedValue(CSSParser&, int propertyID, CountedPtr<CSSValue> value, bool important);

// The same after making the value of the current term by the rule and passing over it.
bool addRuleValue(CSSParser&, const CSSValueRule&, bool important);

// Enters the shorthand scope of a property for the life of the object.
class ShorthandScope {
public:
    ShorthandScope(CSSParser& parser, int propertyID) : m_parser(parser) { parser.enterShorthand(propertyID); }
    ~ShorthandScope() { m_parser.leaveShorthand(); }
    ShorthandScope(const ShorthandScope&) = delete;
    ShorthandScope& operator=(const ShorthandScope&) = delete;

private:
    CSSParser& m_parser;
};

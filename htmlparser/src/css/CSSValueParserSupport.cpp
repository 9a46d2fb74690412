/*
 * Turns parser terms into values and adds them as properties. On the common path addRuleValue()
 * has ruleValueOf() check the current term and make its value, passes over the term, and leaves
 * the rest to addParsedValue(). Refusal travels back as a null value or false, and a term refused
 * by its rule remains the current one.
 */
#include "css/CSSValueParserSupport.h"

#include "css/CSSImageValue.h"
#include "css/CSSNames.h"
#include "css/CSSStyleSheet.h"

bool isFunctionNamed(const CSSValueToken* value, const char* lowerName) {
    return value && value->unit == CSSValueToken::Function && value->function
        && parserStringEqualsLower(value->function->name, lowerName);
}

CountedPtr<CSSPrimitiveValue> numberValueOf(const CSSValueToken& value) {
    // Has to come before the cast below, which carries the unit number over unchanged; the quirky
    // em is a token unit that needs its own value class.
    if (value.unit == CSSValueToken::QuirkyEms)
        return CSSQuirkPrimitiveValue::create(value.fValue, CSSPrimitiveValue::CSS_EMS);
    return CSSPrimitiveValue::create(value.fValue, static_cast<CSSPrimitiveValue::UnitTypes>(value.unit));
}

CountedPtr<CSSPrimitiveValue> imageValueOf(const CSSParser& parser, const CSSValueToken& value) {
    if (value.unit != CSSPrimitiveValue::CSS_URI || !parser.m_styleSheet)
        return nullptr;
    return CSSImageValue::create(parser.m_styleSheet->completeURL(value.string.toString()).string());
}

CountedPtr<CSSPrimitiveValue> ruleValueOf(const CSSParser& parser, const CSSValueRule& rule, CSSValueToken& value) {
    // A term with a keyword id is settled here: when the rule refuses the keyword, the string and
    // unit tests are not tried.
    if (value.id)
        return rule.acceptsKeyword(value.id, parser.m_strict) ? CSSPrimitiveValue::createIdentifier(value.id) : nullptr;
    if (rule.acceptsString && value.unit == CSSPrimitiveValue::CSS_STRING)
        return CSSPrimitiveValue::create(value.string.toString(), CSSPrimitiveValue::CSS_STRING);
    // Zero flags mean that the rule takes no numbers. The strictness passed on is the rule's
    // choice and can differ from the parser's: a Lenient rule tests leniently even in a strict
    // parser.
    if (rule.unitFlags && CSSParser::validUnit(&value, rule.unitFlags, rule.unitTestIsStrict(parser.m_strict)))
        return numberValueOf(value);
    return nullptr;
}

bool addParsedValue(CSSParser& parser, int propertyID, CountedPtr<CSSValue> value, bool important) {
    // Outside a shorthand the value must have used up every term, so a current term means refusal.
    // Inside one, terms may remain for the other longhands.
    if (!value || (!parser.inShorthand() && parser.m_valueList->current()))
        return false;
    parser.addProperty(propertyID, std::move(value), important);
    return true;
}

bool addRuleValue(CSSParser& parser, const CSSValueRule& rule, bool important) {
    CSSValueToken* value = parser.m_valueList->current();
    CountedPtr<CSSPrimitiveValue> parsed = value ? ruleValueOf(parser, rule, *value) : nullptr;
    if (!parsed)
        return false;
    // Must precede addParsedValue(), which would otherwise see the term just read as left over. If
    // that call then refuses, the list has already moved on.
    parser.m_valueList->next();
    return addParsedValue(parser, rule.property, std::move(parsed), important);
}

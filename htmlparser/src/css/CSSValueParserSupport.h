// Small pieces shared by the value parsers.
#pragma once

#include "css/CSSParser.h"
#include "css/CSSPrimitiveValue.h"
#include "css/CSSValueRule.h"

// A "," or "/" term.
inline bool isOperatorToken(const CSSValueToken* value, char character) {
    return value && value->unit == CSSValueToken::Operator && value->iValue == character;
}

// How a reader of comma-separated terms goes on after a term.
enum class ListStep { Next, Done, Refuse };

// Terms and "," operators in turn from the current term: `take` reads each term; a missing
// comma or a refused term answers false, Done ends the walk early with true.
template <typename Take>
bool readCommaSeparated(CSSValueTokenList& list, Take take) {
    bool expectComma = false;
    for (CSSValueToken* value = list.current(); value; value = list.next()) {
        if (expectComma) {
            if (!isOperatorToken(value, ','))
                return false;
            expectComma = false;
            continue;
        }
        switch (take(*value)) {
        case ListStep::Refuse:
            return false;
        case ListStep::Done:
            return true;
        case ListStep::Next:
            break;
        }
        expectComma = true;
    }
    return true;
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

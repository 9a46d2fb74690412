// The value parser's entry: inherit, initial and variable references, then the property's rule.
#include "css/CSSParser.h"

#include "css/CSSNames.h"
#include "css/CSSSimpleValues.h"
#include "css/CSSValueParserSupport.h"

bool CSSParser::parseValue(int propertyID, bool important) {
    CSSValueToken* value = m_valueList ? m_valueList->current() : nullptr;
    if (!value)
        return false;
    // Inside a shorthand the other tokens belong to other longhands, so only the current one is
    // counted. Elsewhere "inherit" or "initial" must be the whole value.
    unsigned num = inShorthand() ? 1 : m_valueList->size();
    if (value->id == CSSValueInherit || value->id == CSSValueInitial) {
        if (num != 1)
            return false;
        if (value->id == CSSValueInherit)
            addProperty(propertyID, CSSInheritedValue::create(), important);
        else
            addProperty(propertyID, explicitInitialValue(), important);
        // The keyword is stored without moving the list on. In parseShorthand it therefore matches
        // each longhand still free until none is left, and the shorthand is refused.
        return true;
    }
    // Comes before the rule lookup, so a shorthand holding a variable is stored whole under its
    // own id and is not split into longhands.
    if (!inShorthand() && m_valueList->variableReferenceCount()) {
        addProperty(propertyID, CSSVariableDependentValue::create(CSSValueList::createFromParserValueList(*m_valueList)),
                    important);
        return true;
    }
    const CSSValueRule* rule = CSSValueRule::forProperty(propertyID);
    if (!rule)
        return false;
    if (rule->special)
        return rule->special(*this, *rule, important);
    return addRuleValue(*this, *rule, important);
}

// Tests the token against the allowed kinds and may also change it: a bare number accepted as a
// length, angle or time takes on that unit.
bool CSSParser::validUnit(CSSValueToken* value, unsigned flags, bool strict) {
    typedef CSSPrimitiveValue P;
    bool valid = false;
    switch (value->unit) {
    case P::CSS_NUMBER:
        // FNumber is tested first so that a plain number keeps its unit where one is allowed.
        // Otherwise 0 becomes 0px for FLength even in strict mode, while 5 becomes 5px only when
        // not strict.
        if (flags & FNumber) {
            valid = true;
        } else if ((flags & (FLength | FAngle | FTime)) && (value->fValue == 0 || !strict)) {
            value->unit = flags & FLength ? P::CSS_PX : flags & FAngle ? P::CSS_DEG : P::CSS_MS;
            valid = true;
        } else {
            valid = (flags & FInteger) && value->isInt;
        }
        break;
    case P::CSS_PERCENTAGE:
        valid = flags & FPercent;
        break;
    case P::CSS_EMS:
    case P::CSS_EXS:
    case P::CSS_PX:
    case P::CSS_CM:
    case P::CSS_MM:
    case P::CSS_IN:
    case P::CSS_PT:
    case P::CSS_PC:
    case P::CSS_REMS:
    case CSSValueToken::QuirkyEms:
        valid = flags & FLength;
        break;
    case P::CSS_DEG:
    case P::CSS_RAD:
    case P::CSS_GRAD:
    case P::CSS_TURN:
        valid = flags & FAngle;
        break;
    case P::CSS_MS:
    case P::CSS_S:
        valid = flags & FTime;
        break;
    default:
        break;
    }
    // The valid test must come first, because fValue shares its storage with the string and
    // function payloads of other units.
    if (valid && (flags & FNonNeg) && value->fValue < 0)
        valid = false;
    return valid;
}

// Only the outermost level sets the id, so records added by nested shorthands carry the outer one;
// the matching leave at depth zero clears it.
void CSSParser::enterShorthand(int propertyID) {
    if (!m_inParseShorthand++)
        m_currentShorthand = propertyID;
}

void CSSParser::leaveShorthand() {
    if (!--m_inParseShorthand)
        m_currentShorthand = 0;
}

// Takes the longhands in any order, each at most once. A longhand that refuses must leave the list
// where it was, since the next one tries the same token. Records added before a refusal stay in
// the array.
bool CSSParser::parseShorthand(int propertyID, const short* longhands, unsigned count, bool important) {
    ShorthandScope scope(*this, propertyID);
    bool found[6] = {};
    if (count > 6)
        return false;
    while (m_valueList->current()) {
        bool parsed = false;
        for (unsigned i = 0; i < count && !parsed; ++i) {
            if (!found[i] && parseValue(longhands[i], important))
                found[i] = parsed = true;
        }
        if (!parsed)
            return false;
    }
    // Raised only around the fill-in loop, so that just the longhands nobody wrote are marked
    // implicit.
    m_implicitShorthand = true;
    for (unsigned i = 0; i < count; ++i) {
        if (!found[i])
            addProperty(longhands[i], implicitInitialValue(), important);
    }
    m_implicitShorthand = false;
    return true;
}

bool CSSParser::parse4Values(int propertyID, const short* longhands, bool important) {
    // Which parsed side each side copies when fewer than four values are given.
    static const unsigned copiedSide[5][4] = {{}, {0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3}};
    // Must be read before the scope below is opened, since inShorthand() would then be true and
    // the count would be 1.
    unsigned num = inShorthand() ? 1 : m_valueList->size();
    if (num < 1 || num > 4)
        return false;
    ShorthandScope scope(*this, propertyID);
    CountedPtr<CSSValue> sides[4];
    for (unsigned side = 0; side < 4; ++side) {
        // A side that names itself is parsed, others copy an earlier side. With three values the
        // row is 0, 1, 2, 1, so the fourth side reuses the second.
        unsigned source = copiedSide[num][side];
        if (source == side) {
            // An unchanged count means addProperty dropped the record, and last() would then
            // return some other property's value.
            unsigned before = parsedPropertyCount();
            if (!parseValue(longhands[side], important) || parsedPropertyCount() == before)
                return false;
            sides[side] = m_parsedProperties.last().value();
        } else {
            m_implicitShorthand = true;
            addProperty(longhands[side], sides[source], important);
            m_implicitShorthand = false;
        }
    }
    return true;
}

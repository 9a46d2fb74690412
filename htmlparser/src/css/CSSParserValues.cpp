/*
 * Manages the life of parse-time tokens and turns them into CSS values. A token is a plain record
 * that copies freely, so ownership of a function record lies with whichever list or owning wrapper
 * holds the token, and only one may hold it at a time. Destroying a function record destroys its
 * argument list, which in turn frees any nested functions.
 */
#include "css/CSSParserValues.h"

#include <cstring>

#include "css/CSSFunctionValue.h"
#include "css/CSSPrimitiveValue.h"

namespace {
void deleteFunctionOf(const CSSValueToken& token) {
    if (token.unit == CSSValueToken::Function)
        delete token.function;
}
}  // namespace

CSSValueToken CSSValueToken::empty() {
    CSSValueToken token;
    std::memset(static_cast<void*>(&token), 0, sizeof token);
    return token;
}

bool CSSValueToken::isVariable() const {
    return unit == CSSPrimitiveValue::CSS_PARSER_VARIABLE_FUNCTION_SYNTAX;
}

CountedPtr<CSSValue> CSSValueToken::createCSSValue() const {
    typedef CSSPrimitiveValue P;
    // A known keyword is decided by its id, before the unit is looked at; an identifier without an
    // id keeps its text.
    if (id)
        return P::createIdentifier(id);
    switch (unit) {
    case P::CSS_IDENT:
        return P::create(string.toString(), P::CSS_PARSER_IDENTIFIER);
    case Operator:
        return P::createParserOperator(iValue);
    case Function:
        return CSSFunctionValue::create(*function);
    case P::CSS_STRING:
    case P::CSS_URI:
    case P::CSS_PARSER_VARIABLE_FUNCTION_SYNTAX:
    case P::CSS_PARSER_HEXCOLOR:
        return P::create(string.toString(), static_cast<P::UnitTypes>(unit));
    case QuirkyEms:
        return CSSQuirkPrimitiveValue::create(fValue, P::CSS_EMS);
    default:
        if (unit == P::CSS_NUMBER && isInt)
            return P::create(fValue, P::CSS_PARSER_INTEGER);
        if ((unit >= P::CSS_NUMBER && unit <= P::CSS_KHZ) || unit == P::CSS_TURN || unit == P::CSS_REMS)
            return P::create(fValue, static_cast<P::UnitTypes>(unit));
        return nullptr;
    }
}

CSSValueTokenList::~CSSValueTokenList() {
    for (const CSSValueToken& value : m_values)
        deleteFunctionOf(value);
}

// The token is copied bit for bit, so from here the list owns its function and the caller must not
// delete it.
void CSSValueTokenList::addValue(const CSSValueToken& value) {
    if (value.isVariable())
        ++m_variableReferenceCount;
    m_values.append(value);
}

OwnedCSSValueToken::~OwnedCSSValueToken() {
    deleteFunctionOf(m_token);
}

CSSValueToken OwnedCSSValueToken::release() {
    CSSValueToken token = m_token;
    // Emptying the token keeps the destructor from deleting the function just handed over.
    m_token = CSSValueToken::empty();
    return token;
}

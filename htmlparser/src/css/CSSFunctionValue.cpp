/*
 * Turns a parser's function token into a stored value and back, and writes that value as text.
 */
#include "css/CSSFunctionValue.h"

CSSFunctionValue::CSSFunctionValue(const CSSValueTokenFunction& function)
    : m_name(function.name.toString()) {
    if (function.args)
        m_arguments = CSSValueList::createFromParserValueList(*function.args);
}

String CSSFunctionValue::cssText() const {
    String text = m_name;
    // The name already ends in the opening bracket, so without arguments "rect(" becomes "rect()".
    if (m_arguments)
        text.append(m_arguments->cssText());
    text.append(')');
    return text;
}

OwnedCSSValueToken CSSFunctionValue::parserValue() const {
    CSSValueToken token = CSSValueToken::empty();
    token.unit = CSSValueToken::Function;
    token.function = new CSSValueTokenFunction;
    token.function->name = { m_name.characters(), static_cast<int>(m_name.length()) };
    if (m_arguments)
        token.function->args = m_arguments->createParserValueList();
    return OwnedCSSValueToken(token);
}

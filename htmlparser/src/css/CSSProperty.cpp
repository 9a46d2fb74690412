/*
 * Turns one property into declaration text; a variable declaration block gives only its value and
 * a semicolon, without name or priority.
 */
#include "css/CSSProperty.h"

#include "css/CSSNames.h"

String CSSProperty::cssText() const
{
    String valueText = m_value ? m_value->cssText() : String();
    if (m_id == CSSPropertyWebkitVariableDeclarationBlock)
        return valueText + ";";
    String text(cssPropertyName(m_id));
    text.append(": ");
    text.append(valueText);
    if (m_important)
        text.append(" !important");
    text.append("; ");
    return text;
}

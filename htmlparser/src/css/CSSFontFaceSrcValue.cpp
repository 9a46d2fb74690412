/*
 * Writes a font source as local(...) or url(...), followed by format(...) only if a format is set.
 */
#include "css/CSSSimpleValues.h"

String CSSFontFaceSrcValue::cssText() const {
    String text(m_isLocal ? "local(" : "url(");
    text.append(m_resource);
    text.append(')');
    if (!m_format.isEmpty())
        text.append(" format(" + m_format + ")");
    return text;
}

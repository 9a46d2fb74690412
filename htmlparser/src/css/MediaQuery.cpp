/*
 * Holds the parts of one media query and prints them as text. That text is also its identity:
 * operator== and the deletion in MediaList compare it. The parts do not change after construction,
 * so the text kept by the first cssText() call stays right.
 */
#include "css/MediaQuery.h"

MediaQuery::MediaQuery(Restrictor restrictor, const String& mediaType, std::vector<MediaQueryExpression> expressions)
    : m_restrictor(restrictor)
    , m_mediaType(mediaType.lower())
    , m_expressions(std::move(expressions))
{
}

const String& MediaQuery::cssText() const
{
    if (!m_text.isNull())
        return m_text;
    String text("");
    if (m_restrictor == Only)
        text.append("only ");
    else if (m_restrictor == Not)
        text.append("not ");
    if (m_expressions.empty()) {
        text.append(m_mediaType);
    } else {
        // The type is left out only for a plain "all": with an expression text of "(color)" that
        // prints "(color)", while the Not restrictor gives "not all and (color)".
        if (m_mediaType != "all" || m_restrictor != None) {
            text.append(m_mediaType);
            text.append(" and ");
        }
        text.append(m_expressions[0].text);
        for (size_t i = 1; i < m_expressions.size(); ++i) {
            text.append(" and ");
            text.append(m_expressions[i].text);
        }
    }
    m_text = text;
    return m_text;
}

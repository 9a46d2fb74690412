// The parser's array of parsed property records.
#include "css/CSSParser.h"

#include "css/CSSNames.h"
#include "css/CSSSimpleValues.h"
#include "css/CSSValueList.h"

namespace {

// The list shape alone marks a record as font-face-only, which is why parseFontFaceListProperty
// never wraps an ordinary single value.
bool isFontFaceOnlyRecord(const CSSProperty& property)
{
    return CSSParser::isFontFaceListProperty(property.id()) && property.value() && property.value()->isValueList();
}

}  // namespace

bool CSSParser::isFontFaceListProperty(int propertyID)
{
    return propertyID == CSSPropertyFontStyle || propertyID == CSSPropertyFontVariant
        || propertyID == CSSPropertyFontWeight;
}

// A full array drops the record without telling the caller; code that needs to know must compare
// the count before and after. Each record is stamped with the shorthand state of the moment, so
// that state must be set first.
void CSSParser::addProperty(int propertyID, CountedPtr<CSSValue> value, bool important)
{
    if (m_parsedProperties.size() >= maximumParsedProperties)
        return;
    m_parsedProperties.append(CSSProperty(propertyID, std::move(value), important, m_currentShorthand,
                                          m_implicitShorthand));
}

void CSSParser::rollbackLastProperties(unsigned count)
{
    size_t size = m_parsedProperties.size();
    // A count beyond the size empties the array instead of wrapping below zero.
    m_parsedProperties.shrink(count < size ? size - count : 0);
}

void CSSParser::clearProperties()
{
    m_parsedProperties.clear();
    m_marginBoxMark = -1;
    m_hasFontFaceOnlyValues = false;
}

void CSSParser::deleteFontFaceOnlyValues()
{
    size_t kept = 0;
    for (size_t i = 0; i < m_parsedProperties.size(); ++i) {
        if (isFontFaceOnlyRecord(m_parsedProperties[i]))
            continue;
        // Compacts in place, keeping the order: with a list at index 1 of three, record 2 moves to
        // 1 and the size becomes 2.
        if (kept != i)
            m_parsedProperties[kept] = m_parsedProperties[i];
        ++kept;
    }
    m_parsedProperties.shrink(kept);
}

void CSSParser::addUnresolvedProperty(int propertyID, bool important)
{
    CountedPtr<CSSValueList> list;
    if (m_valueList)
        list = CSSValueList::createFromParserValueList(*m_valueList);
    addProperty(propertyID, CSSVariableDependentValue::create(std::move(list)), important);
}

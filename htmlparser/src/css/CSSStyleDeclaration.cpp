/*
 * Turns property calls by name into calls by id on the concrete declaration, and looks values up
 * in the kept text. The by-name calls first ask cssPropertyID, where 0 means an unknown name, and
 * reach the virtual by-id form only with a real id. The kept text is separate state that
 * setCssText replaces and getCssTextProperty searches.
 */
#include "css/CSSStyleDeclaration.h"

#include "css/CSSNames.h"
#include "css/CSSProperty.h"

String CSSStyleDeclaration::getCssTextProperty(const String& name) const
{
    String result("");
    int start = m_keptText.isNull() ? -1 : m_keptText.find(name);
    if (start != -1) {
        int colon = m_keptText.find(u':', start);
        int end = colon == -1 ? -1 : m_keptText.find(u';', colon);
        // For "color: red; top: 0" and "color" the colon is at 5 and the semicolon at 10, so four
        // characters from 6 are taken and trimmed to "red".
        if (end != -1)
            result = m_keptText.substring(colon + 1, end - colon - 1);
        else if (colon != -1)
            result = m_keptText.substring(colon + 1);
        else
            result = m_keptText.substring(0);
    }
    return result.stripWhiteSpace();
}

void CSSStyleDeclaration::setCssText(const String& text, ExceptionCode&)
{
    m_keptText = text;
    noteEditBelowSheet();
}

bool CSSStyleDeclaration::cssPropertyMatches(const CSSProperty& property) const
{
    // Values are compared by their text, so two separate objects can match; a missing value on
    // either side never does.
    CountedPtr<CSSValue> value = getPropertyCSSValue(property.id());
    return value && property.value() && value->cssText() == property.value()->cssText();
}

CountedPtr<CSSValue> CSSStyleDeclaration::getPropertyCSSValue(const String& name) const
{
    int id = cssPropertyID(name);
    return id ? getPropertyCSSValue(id) : nullptr;
}

String CSSStyleDeclaration::getPropertyValue(const String& name) const
{
    int id = cssPropertyID(name);
    return id ? getPropertyValue(id) : String();
}

String CSSStyleDeclaration::getPropertyPriority(const String& name) const
{
    int id = cssPropertyID(name);
    if (!id)
        return String();
    // A known property that is not important answers an empty string, which callers can tell from
    // the null of an unknown name.
    return getPropertyPriority(id) ? String("important") : String("");
}

String CSSStyleDeclaration::getPropertyShorthand(const String& name) const
{
    int id = cssPropertyID(name);
    int shorthand = id ? getPropertyShorthand(id) : 0;
    return shorthand ? String(cssPropertyName(shorthand)) : String();
}

bool CSSStyleDeclaration::isPropertyImplicit(const String& name) const
{
    int id = cssPropertyID(name);
    return id && isPropertyImplicit(id);
}

void CSSStyleDeclaration::setProperty(const String& name, const String& value, const String& priority,
                                      ExceptionCode& ec)
{
    int id = cssPropertyID(name);
    if (!id)
        return;
    // The word may stand anywhere in the priority, so "!important" counts as well.
    bool important = !priority.isNull() && priority.find("important", 0, false) != -1;
    setProperty(id, value, important, ec);
}

String CSSStyleDeclaration::removeProperty(const String& name, ExceptionCode& ec)
{
    int id = cssPropertyID(name);
    return id ? removeProperty(id, ec) : String();
}

/*
 * Reads and removes named values kept in two containers: m_names holds the order and m_values
 * finds a value by its name's text. A change has to touch both, as removeVariable() does, or
 * length() and item() would disagree with the lookups.
 */
#include "css/CSSVariablesDeclaration.h"

#include <algorithm>


namespace {

// Copies the code units, so the map orders and compares names by content.
std::u16string key(const String& name)
{
    return std::u16string(name.characters(), name.length());
}

}  // namespace

String CSSVariablesDeclaration::getVariableValue(const String& name) const
{
    auto found = m_values.find(key(name));
    return found != m_values.end() && found->second ? found->second->cssText() : String("");
}

String CSSVariablesDeclaration::item(unsigned index) const
{
    return index < length() ? m_names[index] : String("");
}

String CSSVariablesDeclaration::removeVariable(const String& name)
{
    auto found = m_values.find(key(name));
    if (found == m_values.end())
        return String("");
    // The text is taken before the erase, which drops the map's reference to the value and makes
    // the iterator invalid.
    String text = found->second ? found->second->cssText() : String("");
    m_values.erase(found);
    m_names.erase(std::remove(m_names.begin(), m_names.end(), name), m_names.end());
    notifyDocumentOfChange();
    return text;
}

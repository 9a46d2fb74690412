#include "html/ScriptElementData.h"

#include "dom/CharacterData.h"
#include "html/HTMLScriptElement.h"

ScriptElementData::ScriptElementData(ScriptElement* scriptElement, HTMLScriptElement* element)
    : m_scriptElement(scriptElement)
    , m_element(element)
{
}

ScriptElementData::~ScriptElementData()
{
    m_scriptElement = nullptr;
    m_element = nullptr;
}

String ScriptElementData::scriptContent() const
{
    const CharacterData* single = nullptr;
    uint64_t length = 0;
    unsigned count = 0;
    for (Node* child = m_element->firstChild(); child; child = child->nextSibling()) {
        if (!child->isTextNode())
            continue;
        single = static_cast<const CharacterData*>(child);
        length += single->length();
        ++count;
    }
    if (!count)
        return String("");
    if (count == 1)
        return single->data();
    Vector<Utf16Unit> units;
    units.reserveCapacity(length);
    for (Node* child = m_element->firstChild(); child; child = child->nextSibling()) {
        if (!child->isTextNode())
            continue;
        const String data = static_cast<const CharacterData*>(child)->data();
        units.append(data.characters(), data.length());
    }
    return String::adopt(units);
}

String ScriptElementData::scriptCharset() const
{
    return m_scriptElement->charsetAttribute().stripWhiteSpace();
}

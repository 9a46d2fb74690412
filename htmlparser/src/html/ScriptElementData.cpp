#include "html/ScriptElementData.h"

#include "dom/CharacterData.h"
#include "dom/StringBuilder.h"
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

// Measured in a wide count first: a text past the largest string is "" at once, as a body that
// would be too long is; any other is copied once.
String ScriptElementData::scriptContent() const
{
    uint64_t length = 0;
    for (Node* child = m_element->firstChild(); child; child = child->nextSibling()) {
        if (child->isTextNode())
            length += static_cast<const CharacterData*>(child)->length();
    }
    StringBuilder text;
    text.append(String(""));
    text.reserveMore(length);
    for (Node* child = m_element->firstChild(); child && !text.stopped(); child = child->nextSibling()) {
        if (child->isTextNode())
            text.append(static_cast<const CharacterData*>(child)->data());
    }
    String content = text.toString();
    return content.isNull() ? String("") : content;
}

String ScriptElementData::scriptCharset() const
{
    return m_scriptElement->charsetAttribute().stripWhiteSpace();
}

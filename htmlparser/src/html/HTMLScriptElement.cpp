/*
 * Derives a script element's texts and source URL from its children and attributes, and replaces
 * its text on request. Both text getters start from the content that the script data joins from
 * the text children.
 */
#include "html/HTMLScriptElement.h"

#include "dom/CharacterData.h"
#include "dom/Document.h"
#include "dom/Text.h"

HTMLScriptElement::HTMLScriptElement(const QualifiedName& tag, Document* document, bool createdByParser)
    : HTMLElement(tag, document)
    , m_data(this, this)
{
    m_data.setFlags(createdByParser ? ScriptElementData::createdByParserFlag : 0);
}

HTMLScriptElement::~HTMLScriptElement() = default;

String HTMLScriptElement::text() const
{
    String stripped = scriptContent().stripWhiteSpace();
    return stripped.isEmpty() ? String("") : stripped;
}

String HTMLScriptElement::untrimmedText() const
{
    // The stripped copy serves only as a blank test: " a " comes back with its spaces here, while
    // text() gives "a".
    String content = scriptContent();
    return content.stripWhiteSpace().isEmpty() ? String("") : content;
}

void HTMLScriptElement::setText(const String& value)
{
    Node* first = firstChild();
    // A lone child that is not text fails this test too and is removed below.
    if (first && !first->nextSibling() && first->isTextNode()) {
        static_cast<CharacterData*>(first)->setData(value);
        return;
    }
    if (first)
        removeChildren();
    ExceptionCode ec = 0;
    appendChild(document()->createTextNode(value), ec);
}

ParsedURL HTMLScriptElement::src() const
{
    String value = srcAttribute();
    if (value.isNull())
        return ParsedURL();
    return document()->completeURL(value);
}

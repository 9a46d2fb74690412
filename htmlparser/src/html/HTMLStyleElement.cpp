#include "html/HTMLStyleElement.h"

#include "dom/Document.h"

HTMLStyleElement::~HTMLStyleElement()
{
    // Also when the element dies without leaving the document first (document teardown).
    document()->removeStyleSheetNode(this);
}

void HTMLStyleElement::finishParsingChildren()
{
    m_createdByParser = false;
    HTMLElement::finishParsingChildren();
}

void HTMLStyleElement::insertedIntoDocument()
{
    HTMLElement::insertedIntoDocument();
    document()->addStyleSheetNode(this, m_createdByParser);
    if (!m_createdByParser)
        StyleElement::insertedIntoDocument(document(), this);
}

void HTMLStyleElement::removedFromDocument()
{
    HTMLElement::removedFromDocument();
    document()->removeStyleSheetNode(this);
}

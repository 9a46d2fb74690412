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

// A script's append notifies once more after the tree's own notification: the element is then
// already registered, or its parent is outside the document, and only its sheet is brought up
// to date.
void HTMLStyleElement::insertedIntoDocument()
{
    ContainerNode* parent = parentNode();
    if (!parent || !parent->inDocument())
        return;
    if (!inDocument()) {
        HTMLElement::insertedIntoDocument();
        document()->addStyleSheetNode(this, m_createdByParser);
    }
    if (!m_createdByParser)
        StyleElement::insertedIntoDocument(document(), this);
}

void HTMLStyleElement::removedFromDocument()
{
    HTMLElement::removedFromDocument();
    document()->removeStyleSheetNode(this);
}

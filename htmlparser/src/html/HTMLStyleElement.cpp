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
// to date. An element entering the document makes its sheet anew.
void HTMLStyleElement::insertedIntoDocument()
{
    ContainerNode* parent = parentNode();
    if (!parent || !parent->inDocument())
        return;
    const bool entering = !inDocument();
    if (entering) {
        HTMLElement::insertedIntoDocument();
        document()->addStyleSheetNode(this, m_createdByParser);
    }
    if (m_createdByParser)
        return;
    if (entering)
        StyleElement::insertedIntoDocument(document(), this);
    else
        process(this);
}

void HTMLStyleElement::removedFromDocument()
{
    HTMLElement::removedFromDocument();
    document()->removeStyleSheetNode(this);
}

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

// appendChild, insertBefore and the tree builder's repairs link nodes without flagging them as in
// the document, so an unflagged ancestor may still be in it: the chain is walked up to a flagged
// node (whose own ancestors, up to the document, are all flagged) or to the top.
bool HTMLStyleElement::parentChainReachesDocument() const
{
    for (const Node* node = parentNode(); node; node = node->parentNode()) {
        if (node->inDocument())
            return node->document() == document();
    }
    return false;
}

// A script's append notifies once more after the tree's own notification: the element is then
// already registered, or its parent is outside the document, and only its sheet is brought up
// to date. An element entering the document makes its sheet anew. One registered while its chain
// reached the document leaves it on this notice when an ancestor left without telling it.
void HTMLStyleElement::insertedIntoDocument()
{
    if (!parentChainReachesDocument()) {
        if (inDocument())
            removedFromDocument();
        return;
    }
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

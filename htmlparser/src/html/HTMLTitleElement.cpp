/*
 * Passes the joined text of a title element's children to its document. A child change refreshes
 * the stored text and forwards it only while the element is in the document; insertion forwards
 * what was stored by then, and removal withdraws the element.
 */
#include "html/HTMLTitleElement.h"

#include "dom/CharacterData.h"
#include "dom/Document.h"
#include "dom/StringBuilder.h"

void HTMLTitleElement::insertedIntoDocument()
{
    HTMLElement::insertedIntoDocument();
    document()->setTitle(m_titleText, this);
}

void HTMLTitleElement::removedFromDocument()
{
    HTMLElement::removedFromDocument();
    document()->removeTitleElement(this);
}

void HTMLTitleElement::childrenChanged(bool changedByParser, Node* beforeChange, Node* afterChange, int childCountDelta)
{
    // A text whose build stopped (its script is being ended) leaves the title as it was.
    const String titleText = text();
    if (!titleText.isNull()) {
        m_titleText = titleText;
        if (inDocument())
            document()->setTitle(m_titleText, this);
    }
    HTMLElement::childrenChanged(changedByParser, beforeChange, afterChange, childCountDelta);
}

String HTMLTitleElement::text() const
{
    StringBuilder joined;
    // The empty seed makes a title without text children give "", since childrenChanged() takes
    // null as a stopped build.
    joined.append(String(""));
    for (Node* child = firstChild(); child; child = child->nextSibling()) {
        if (child->isTextNode())
            joined.append(static_cast<CharacterData*>(child)->data());
    }
    return joined.toString();
}

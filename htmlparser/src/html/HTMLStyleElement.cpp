#include "html/HTMLStyleElement.h"

#include "dom/Attribute.h"
#include "dom/Document.h"
#include "dom/ParentChain.h"

// The type decides whether a sheet is made for the document's list.
void HTMLStyleElement::attributeChanged(Attribute* attribute, bool preserveDeclarations)
{
    HTMLElement::attributeChanged(attribute, preserveDeclarations);
    if (attribute->name() == HTMLNames::typeAttr())
        document()->styleElementChanged();
}

void HTMLStyleElement::finishParsingChildren()
{
    m_createdByParser = false;
    HTMLElement::finishParsingChildren();
}

// appendChild, insertBefore and the tree builder's repairs link nodes without flagging them as in
// the document, so an unflagged ancestor may still be in it: the chain is followed up to a
// flagged node (whose own ancestors, up to the document, are all flagged) or to the top.
bool HTMLStyleElement::parentChainReachesDocument() const
{
    ContainerNode* parent = parentNode();
    if (!parent)
        return false;
    const Node* found = ParentChain::firstInDocumentOrTop(parent);
    return found->inDocument() && found->document() == document();
}

// A script's append or insert notifies once more after the tree's own notification: the element
// is then already flagged, or its parent is outside the document, and only its sheet is brought
// up to date. An element entering the document makes its sheet anew. One flagged while its chain
// reached the document drops the flag on this notice when an ancestor left without telling it.
void HTMLStyleElement::insertedIntoDocument()
{
    if (!parentChainReachesDocument()) {
        if (inDocument())
            removedFromDocument();
        return;
    }
    // The document's next walk takes it as found by the last one: it has not entered since.
    m_foundByWalk = document()->styleSheetWalk();
    const bool entering = !inDocument();
    if (entering)
        HTMLElement::insertedIntoDocument();
    if (m_createdByParser)
        return;
    if (entering)
        StyleElement::insertedIntoDocument(document(), this);
    else
        process(this);
}

// Found by a walk after the previous walk missed it and no notice came since: it entered by a
// road that sends none (insertion inside another node, the tree builder's repairs). A sheet it
// holds is made anew unless it holds just its text's rules; a missing one is left to the
// document's rebuild.
void HTMLStyleElement::foundByStyleSheetWalk(uint64_t walk, uint64_t previousWalk)
{
    const bool entered = m_foundByWalk != previousWalk;
    m_foundByWalk = walk;
    if (entered)
        renewHeldSheet(this);
}

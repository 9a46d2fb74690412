/*
 * Refuses non-blank text outright; nodes other than text get the base class's answer.
 */
#include "html/HTMLHeadElement.h"

#include "dom/CharacterData.h"

bool HTMLHeadElement::childAllowed(Node* child)
{
    if (child->isTextNode())
        return static_cast<CharacterData*>(child)->containsOnlyWhitespace();
    return HTMLElement::childAllowed(child);
}

/*
 * Builds a heap-allocated listener from an attribute's value and local name, after testing for a
 * document and then its frame.
 */
#include "dom/standins/AttributeEventListener.h"

#include "dom/Attribute.h"
#include "dom/Document.h"
#include "dom/Element.h"

EventListener* createAttributeEventListener(Element* element, Attribute* attribute)
{
    Document* document = element->document();
    if (!document || !document->frame())
        return nullptr;
    return new AttributeEventListener(attribute->value(), attribute->name().localName());
}

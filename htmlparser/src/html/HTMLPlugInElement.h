// Base of the object, embed and applet elements: no attribute reacts. Their end tags and
// children ("param" or the base rule) are the rows of their tags.
#pragma once

#include "html/HTMLFrameOwnerElement.h"
#include "html/ReflectedAttributes.h"

class HTMLPlugInElement : public HTMLFrameOwnerElement {
public:
    HTMLPlugInElement(const QualifiedName& tag, Document* document)
        : HTMLFrameOwnerElement(tag, document)
    {
    }
    void parseMappedAttribute(Attribute*) override {}

    REFLECT_TEXT(align, setAlign, align)
    REFLECT_TEXT(height, setHeight, height)
    REFLECT_TEXT(width, setWidth, width)
};

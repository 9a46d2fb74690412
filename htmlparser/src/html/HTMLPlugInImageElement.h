// The common base of the object and embed elements.
#pragma once

#include "html/HTMLPlugInElement.h"

class HTMLPlugInImageElement : public HTMLPlugInElement {
public:
    HTMLPlugInImageElement(const QualifiedName& tag, Document* document)
        : HTMLPlugInElement(tag, document)
    {
    }
};

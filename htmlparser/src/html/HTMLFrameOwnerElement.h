// Base of the plug-in and frame elements.
#pragma once

#include "html/HTMLElement.h"

class HTMLFrameOwnerElement : public HTMLElement {
public:
    HTMLFrameOwnerElement(const QualifiedName& tag, Document* document)
        : HTMLElement(tag, document)
    {
    }
};

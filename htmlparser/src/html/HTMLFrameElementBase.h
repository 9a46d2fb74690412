// Base of the frame and iframe elements.
#pragma once

#include "html/HTMLFrameOwnerElement.h"

class HTMLFrameElementBase : public HTMLFrameOwnerElement {
public:
    HTMLFrameElementBase(const QualifiedName& tag, Document* document)
        : HTMLFrameOwnerElement(tag, document)
    {
    }
};

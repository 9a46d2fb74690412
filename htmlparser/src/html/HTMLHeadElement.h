// The head element: a text child only when it is blank.
#pragma once

#include "html/HTMLElement.h"

class HTMLHeadElement : public HTMLElement {
public:
    HTMLHeadElement(const QualifiedName& tag, Document* document)
        : HTMLElement(tag, document)
    {
    }
    bool childAllowed(Node* child) override;
};

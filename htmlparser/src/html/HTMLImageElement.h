// The image element: its id is counted in the HTML document's item ids while it is (or was) in
// the document, for the document's named properties.
#pragma once

#include "html/HTMLElement.h"

class HTMLImageElement : public HTMLElement {
public:
    HTMLImageElement(const QualifiedName& tag, Document* document, HTMLFormElement* form = nullptr)
        : HTMLElement(tag, document)
    {
    }
    void parseMappedAttribute(Attribute*) override;
    void insertedIntoDocument() override;

private:
    InternedString m_id;
};

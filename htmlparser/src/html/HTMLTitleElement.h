// The title element: its text follows its text children and is the document's title while the
// element is in the document.
#pragma once

#include "html/HTMLElement.h"

class HTMLTitleElement : public HTMLElement {
public:
    HTMLTitleElement(const QualifiedName& tag, Document* document)
        : HTMLElement(tag, document)
        , m_titleText("")
    {
    }
    void insertedIntoDocument() override;
    void removedFromDocument() override;
    void childrenChanged(bool changedByParser, Node* beforeChange, Node* afterChange, int childCountDelta) override;

    // The data of the text children joined in order; "" without any.
    String text() const;

private:
    String m_titleText;
};

// The image element: its id is counted in the HTML document's item ids, and its name in the item
// names, while it is (or was) in the document, for the document's named properties.
#pragma once

#include "html/HTMLElement.h"

class HTMLDocument;

class HTMLImageElement : public HTMLElement {
public:
    HTMLImageElement(const QualifiedName& tag, Document* document, HTMLFormElement* form = nullptr)
        : HTMLElement(tag, document)
    {
    }
    void attributeChanged(Attribute*, bool preserveDeclarations) override;
    void parseMappedAttribute(Attribute*) override;
    void insertedIntoDocument() override;

private:
    using Count = void (HTMLDocument::*)(const InternedString&);
    // |stored| becomes |value|; in an HTML document the count moves from the old value to the new.
    void replaceCounted(InternedString& stored, const InternedString& value, Count uncount, Count count);

    InternedString m_id;
    InternedString m_name;
};

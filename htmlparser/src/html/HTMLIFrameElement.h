// The iframe element: its frame name is counted in the HTML document's item ids while it is in
// the document. Nothing sets the name, so nothing is counted.
#pragma once

#include "html/HTMLFrameElementBase.h"
#include "html/ReflectedAttributes.h"

class HTMLIFrameElement : public HTMLFrameElementBase {
public:
    HTMLIFrameElement(const QualifiedName& tag, Document* document)
        : HTMLFrameElementBase(tag, document)
    {
    }
    void insertedIntoDocument() override;
    void removedFromDocument() override;

    String height() const { return ReflectedAttributes::text(this, HTMLNames::heightAttr()); }
    String width() const { return ReflectedAttributes::text(this, HTMLNames::widthAttr()); }

private:
    InternedString m_frameName;
};

// The body element: its colour attributes, which the document's colour properties use, and the
// on-event attributes of its own script rows, whose listeners follow the attribute's text.
#pragma once

#include "html/HTMLElement.h"
#include "html/ReflectedAttributes.h"

class HTMLBodyElement : public HTMLElement {
public:
    HTMLBodyElement(const QualifiedName& tag, Document* document)
        : HTMLElement(tag, document)
    {
    }

    REFLECT_TEXT(aLink, setALink, alink)
    REFLECT_TEXT(bgColor, setBgColor, bgcolor)
    REFLECT_TEXT(link, setLink, link)
    REFLECT_TEXT(text, setText, text)
    REFLECT_TEXT(vLink, setVLink, vlink)

    // A change or removal of one of the body's own on-event attributes drops the listener made
    // from its old text; the next read makes one from the current text, or finds none.
    void attributeChanged(Attribute*, bool preserveDeclarations) override;
};

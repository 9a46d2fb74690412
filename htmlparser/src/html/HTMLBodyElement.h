// The body element: its colour attributes, which the document's colour properties use.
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
};

// The body element: its colour attributes, which the document's colour properties use.
#pragma once

#include "html/HTMLElement.h"

class HTMLBodyElement : public HTMLElement {
public:
    HTMLBodyElement(const QualifiedName& tag, Document* document)
        : HTMLElement(tag, document)
    {
    }

    // Each reads its attribute (null when absent) or sets it to the interned value.
    String aLink() const { return getAttributeQName(HTMLNames::alinkAttr()); }
    void setALink(const String& value) { set(HTMLNames::alinkAttr(), value); }
    String bgColor() const { return getAttributeQName(HTMLNames::bgcolorAttr()); }
    void setBgColor(const String& value) { set(HTMLNames::bgcolorAttr(), value); }
    String link() const { return getAttributeQName(HTMLNames::linkAttr()); }
    void setLink(const String& value) { set(HTMLNames::linkAttr(), value); }
    String text() const { return getAttributeQName(HTMLNames::textAttr()); }
    void setText(const String& value) { set(HTMLNames::textAttr(), value); }
    String vLink() const { return getAttributeQName(HTMLNames::vlinkAttr()); }
    void setVLink(const String& value) { set(HTMLNames::vlinkAttr(), value); }

private:
    void set(const QualifiedName& name, const String& value)
    {
        ExceptionCode ec = 0;
        setAttributeQName(name, InternedString(value), ec);
    }
};

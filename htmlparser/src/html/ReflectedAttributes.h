// Reflected attributes of the element classes: a getter answers the attribute's value, a setter
// interns the value and writes it (a null value removes the attribute); exception codes of the
// writes are ignored. A class lists its attributes as rows of one of the three kinds below.
#pragma once

#include "dom/Element.h"
#include "html/HTMLNames.h"

namespace ReflectedAttributes {

inline const InternedString& text(const Element* element, const QualifiedName& name)
{
    return element->getAttributeQName(name);
}
void setText(Element*, const QualifiedName&, const String& value);
// Present, whatever the value.
bool boolean(const Element*, const QualifiedName&);
// True writes the empty value, false removes the attribute.
void setBoolean(Element*, const QualifiedName&, bool);
// The value read as a decimal integer; 0 when absent or malformed.
int integer(const Element*, const QualifiedName&);
void setInteger(Element*, const QualifiedName&, int);

}  // namespace ReflectedAttributes

// The "type" attribute of any element; the script and object elements' type setters.
void setTypeAttribute(Element*, const String& value);

// Row builders: NAME is the getter, SETTER the setter, ATTR the attribute's constant name.
#define REFLECT_TEXT(NAME, SETTER, ATTR) \
    String NAME() const { return ReflectedAttributes::text(this, HTMLNames::ATTR##Attr()); } \
    void SETTER(const String& value) { ReflectedAttributes::setText(this, HTMLNames::ATTR##Attr(), value); }
#define REFLECT_BOOLEAN(NAME, SETTER, ATTR) \
    bool NAME() const { return ReflectedAttributes::boolean(this, HTMLNames::ATTR##Attr()); } \
    void SETTER(bool flag) { ReflectedAttributes::setBoolean(this, HTMLNames::ATTR##Attr(), flag); }
#define REFLECT_INTEGER(NAME, SETTER, ATTR) \
    int NAME() const { return ReflectedAttributes::integer(this, HTMLNames::ATTR##Attr()); } \
    void SETTER(int value) { ReflectedAttributes::setInteger(this, HTMLNames::ATTR##Attr(), value); }

/*
 * Converts typed property values to and from attribute strings for the element classes. The
 * boolean, integer and type setters all write through setText(), so interning and the ignored
 * exception code are handled in one place.
 */
#include "html/ReflectedAttributes.h"

void ReflectedAttributes::setText(Element* element, const QualifiedName& name, const String& value)
{
    ExceptionCode ec = 0;
    element->setAttributeQName(name, InternedString(value), ec);
}

bool ReflectedAttributes::boolean(const Element* element, const QualifiedName& name)
{
    return !element->getAttributeQName(name).isNull();
}

void ReflectedAttributes::setBoolean(Element* element, const QualifiedName& name, bool flag)
{
    // Removal needs the null string: an empty one would leave the attribute present, and boolean()
    // would still answer true.
    setText(element, name, flag ? String("") : String());
}

int ReflectedAttributes::integer(const Element* element, const QualifiedName& name)
{
    return element->getAttributeQName(name).string().toInt();
}

void ReflectedAttributes::setInteger(Element* element, const QualifiedName& name, int value)
{
    setText(element, name, String::number(value));
}

void setTypeAttribute(Element* element, const String& value)
{
    ReflectedAttributes::setText(element, HTMLNames::typeAttr(), value);
}

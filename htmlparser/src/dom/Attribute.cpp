/*
 * Changes the prefix of an attribute record and makes its Attr node, which registers itself so
 * that later calls find it.
 */
#include "dom/Attribute.h"

#include "dom/Attr.h"
#include "dom/Element.h"

void Attribute::setPrefix(const InternedString& prefix)
{
    m_name = QualifiedName(prefix, m_name.localName(), m_name.namespaceURI());
}

CountedPtr<Attr> Attribute::createAttrIfNeeded(Element* owner)
{
    if (m_attrNode)
        return m_attrNode;
    CountedPtr<Attr> attr = Attr::create(owner, owner->document(), this);
    attr->createTextChild();
    return attr;
}

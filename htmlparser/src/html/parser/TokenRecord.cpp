/*
 * Collects a tag's attributes, keeping the first of each name. Small tags are checked by a linear
 * scan, larger ones through a set of name pointers, which works because interned names are unique.
 * The attribute map must exist before hasAttribute is called, and reset clears the map and the set
 * together.
 */
#include "html/parser/TokenRecord.h"

namespace {
constexpr unsigned linearLookupLimit = 8;
}

void TokenRecord::reset()
{
    attributes = nullptr;
    text = String();
    tagName = InternedString();
    isStartTag = true;
    selfClosing = false;
    slashBeforeClose = false;
    sourcePosition = -1;
    m_names.clear();
}

bool TokenRecord::hasAttribute(const InternedString& name) const
{
    if (!m_names.empty())
        return m_names.count(name.impl());
    for (unsigned i = 0; i < attributes->length(); ++i)
        if (attributes->attributeItem(i)->name().localName() == name)
            return true;
    return false;
}

void TokenRecord::addAttribute(InternedString& name, const InternedString& value)
{
    if (name.isEmpty())
        return;
    if (!attributes)
        attributes = adoptRef(NamedMappedAttrMap::create());
    if (!hasAttribute(name)) {
        attributes->addAttribute(adoptRef<Attribute>(MappedAttribute::create(name, value)));
        if (!m_names.empty())
            m_names.insert(name.impl());
        else if (attributes->length() > linearLookupLimit)
            for (unsigned i = 0; i < attributes->length(); ++i)
                m_names.insert(attributes->attributeItem(i)->name().localName().impl());
    }
    name = emptyInterned;
}

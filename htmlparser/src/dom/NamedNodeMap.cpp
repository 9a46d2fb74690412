/*
 * Keeps an element's attributes as a list of counted records and tells the element when they
 * change. The DOM methods look a record up and hand out an Attr made for it on demand; those that
 * change the map end in addAttribute or removeAttribute, which keep the list, the memory count,
 * the Attr's owner and the element's notice in step. The id needs more: callers of those two
 * report it through updateId before the list changes, while the old value can still be read.
 */
#include "dom/NamedNodeMap.h"

#include "dom/Attr.h"
#include "dom/AttributeNameIndex.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "html/HTMLNames.h"

QualifiedName qualifiedNameForLookup(const String& namespaceURI, const String& localName)
{
    return QualifiedName(nullInterned, InternedString(localName), InternedString(namespaceURI));
}

// The record's block (with the heap's header, rounded to 16 bytes) and up to two list slots.
static_assert((sizeof(MappedAttribute) + 8 + 15) / 16 * 16 + 2 * sizeof(Attribute*) <= NamedNodeMap::attributeBudgetBytes,
              "a record costs no more than it counts");

NamedNodeMap::NamedNodeMap(Element* owner)
    : m_element(owner)
{
    m_memory.require(sizeof(NamedNodeMap));
}

NamedNodeMap::~NamedNodeMap()
{
    NamedNodeMap::clearAttributes();
}

void NamedNodeMap::clearAttributes()
{
    m_classNames = nullptr;
    std::vector<Attribute*> attributes;
    // The list is emptied first, so nothing reached from the calls below sees records that are
    // being released; the size counted next is that of the swapped-out list.
    attributes.swap(m_attributes);
    m_memory.shrink(attributes.size() * attributeBudgetBytes);
    for (Attribute* attribute : attributes) {
        // An Attr can outlive the map, so it loses its owner before the deref, which may free the
        // record.
        if (Attr* attr = attribute->attrNode())
            attr->setOwnerElement(nullptr);
        attribute->deref();
    }
}

void NamedNodeMap::setClassNames(const String& classString)
{
    if (!m_element || !m_element->hasClass()) {
        m_classNames = nullptr;
        return;
    }
    m_classNames = ClassNameList::create(classString, m_element->document()->parseMode() == Document::Compat);
}

bool NamedNodeMap::htmlNameRuleHolds() const
{
    return m_element && m_element->isHTMLElement() && m_element->document()->isHTMLDocument();
}

Attribute* NamedNodeMap::getAttributeItem(const QualifiedName& name) const
{
    for (Attribute* attribute : m_attributes) {
        if (attribute->name().matches(name))
            return attribute;
    }
    return nullptr;
}

Attribute* NamedNodeMap::getAttributeItemByName(const String& name, bool foldCase) const
{
    for (Attribute* attribute : m_attributes) {
        const QualifiedName& attributeName = attribute->name();
        // An unprefixed name matches exactly without a string being built. Otherwise the full name
        // is compared: with foldCase, HREF finds href; without it, only href does.
        if (attributeName.prefix().isNull() && equal(attributeName.localName().impl(), name.impl()))
            return attribute;
        String fullName = attributeName.toString();
        if (foldCase ? equalIgnoringCase(fullName.impl(), name.impl()) : equal(fullName.impl(), name.impl()))
            return attribute;
    }
    return nullptr;
}

bool NamedNodeMap::mapsEquivalent(const NamedNodeMap* other) const
{
    if (!other || other->length() != length())
        return false;
    AttributeNameIndex otherNames(*other);
    for (Attribute* attribute : m_attributes) {
        Attribute* match = otherNames.find(attribute->name());
        // With equal lengths and each name held once, finding every name here suffices, in
        // whatever order the maps list them. Values are interned, so equal pointers mean equal
        // text.
        if (!match || match->value().impl() != attribute->value().impl())
            return false;
    }
    return true;
}

// Lookups that make Attr nodes need the owner element; a map it let go of answers nothing.
CountedPtr<Attr> NamedNodeMap::item(unsigned index)
{
    if (!m_element || index >= length())
        return nullptr;
    return m_attributes[index]->createAttrIfNeeded(m_element);
}

CountedPtr<Attr> NamedNodeMap::getNamedItem(const String& name)
{
    if (!m_element)
        return nullptr;
    Attribute* attribute = getAttributeItemByName(name, htmlNameRuleHolds());
    return attribute ? attribute->createAttrIfNeeded(m_element) : nullptr;
}

CountedPtr<Attr> NamedNodeMap::getNamedItemNS(const String& namespaceURI, const String& localName)
{
    return getNamedItemQName(qualifiedNameForLookup(namespaceURI, localName));
}

CountedPtr<Attr> NamedNodeMap::getNamedItemQName(const QualifiedName& name)
{
    if (!m_element)
        return nullptr;
    Attribute* attribute = getAttributeItem(name);
    return attribute ? attribute->createAttrIfNeeded(m_element) : nullptr;
}

CountedPtr<Attr> NamedNodeMap::setNamedItem(Node* node, ExceptionCode& ec)
{
    ec = 0;
    if (!m_element || !node) {
        ec = NOT_FOUND_ERR;
        return nullptr;
    }
    if (node->document() != m_element->document()) {
        ec = WRONG_DOCUMENT_ERR;
        return nullptr;
    }
    if (!node->isAttributeNode()) {
        ec = HIERARCHY_REQUEST_ERR;
        return nullptr;
    }
    Attr* attr = static_cast<Attr*>(node);
    Attribute* attribute = attr->attribute();
    Attribute* found = getAttributeItem(attribute->name());
    // An Attr that is already in this map must be answered before the owner test, which would
    // reject it as in use.
    if (found == attribute)
        return attr;
    if (attr->ownerElement()) {
        ec = INUSE_ATTRIBUTE_ERR;
        return nullptr;
    }
    CountedPtr<Element> owner(m_element);
    if (attribute->name() == HTMLNames::idAttr())
        owner->updateId(found ? found->value() : nullInterned, attribute->value());
    CountedPtr<Attr> replaced;
    if (found) {
        // The replaced Attr is made while its record is still listed, and the name is copied
        // because the removal gives up the list's reference to that record.
        replaced = found->createAttrIfNeeded(m_element);
        QualifiedName foundName = found->name();
        removeAttribute(foundName);
    }
    addAttribute(attribute);
    return replaced;
}

CountedPtr<Attr> NamedNodeMap::removeNamedItem(const String& name, ExceptionCode& ec)
{
    ec = 0;
    Attribute* attribute = m_element ? getAttributeItemByName(name, htmlNameRuleHolds()) : nullptr;
    if (!attribute) {
        ec = NOT_FOUND_ERR;
        return nullptr;
    }
    // The text may have matched by folded case or by the local name alone, so the removal goes on
    // with the record's exact name.
    QualifiedName attributeName = attribute->name();
    return removeNamedItemQName(attributeName, ec);
}

CountedPtr<Attr> NamedNodeMap::removeNamedItemNS(const String& namespaceURI, const String& localName,
                                                 ExceptionCode& ec)
{
    return removeNamedItemQName(qualifiedNameForLookup(namespaceURI, localName), ec);
}

CountedPtr<Attr> NamedNodeMap::removeNamedItemQName(const QualifiedName& name, ExceptionCode& ec)
{
    ec = 0;
    Attribute* attribute = m_element ? getAttributeItem(name) : nullptr;
    if (!attribute) {
        ec = NOT_FOUND_ERR;
        return nullptr;
    }
    CountedPtr<Element> owner(m_element);
    CountedPtr<Attr> attr = attribute->createAttrIfNeeded(m_element);
    if (attribute->name() == HTMLNames::idAttr())
        owner->updateId(attribute->value(), nullInterned);
    removeAttribute(name);
    return attr;
}

void NamedNodeMap::addAttribute(CountedPtr<Attribute> attribute)
{
    // If the budget refuses, the list is unchanged and the element hears nothing.
    m_memory.require(attributeBudgetBytes);
    m_attributes.push_back(attribute.get());  // the reference passes to the list once it holds it
    Attribute* added = attribute.releaseRef();
    if (Attr* attr = added->attrNode())
        attr->setOwnerElement(m_element);
    if (m_element)
        m_element->attributeChanged(added, false);
}

void NamedNodeMap::removeAttribute(const QualifiedName& name)
{
    size_t index = 0;
    while (index < m_attributes.size() && !m_attributes[index]->name().matches(name))
        ++index;
    if (index == m_attributes.size())
        return;
    // This reference keeps the record alive through the notice below; the deref at the end gives
    // up the one the list held.
    CountedPtr<Attribute> attribute = m_attributes[index];
    if (Attr* attr = attribute->attrNode())
        attr->setOwnerElement(nullptr);
    m_attributes.erase(m_attributes.begin() + index);
    m_memory.shrink(attributeBudgetBytes);
    if (m_element && !attribute->value().isNull()) {
        InternedString value = attribute->value();
        // The element is shown a null value, so the change reads as a removal, and the value is
        // then put back for an Attr that still holds the record. A record whose value is already
        // null goes without notice.
        attribute->setValue(nullInterned);
        m_element->attributeChanged(attribute.get(), false);
        attribute->setValue(value);
    }
    attribute->deref();
}

void NamedNodeMap::copyAttributes(const NamedNodeMap& source)
{
    if (!m_element)
        return;
    // The source must be another map, as this one is emptied before the copy. An own id of a and a
    // source id of b give updateId(a, b); if only one side has an id, null stands for the other.
    Attribute* id = getAttributeItem(HTMLNames::idAttr());
    Attribute* sourceId = source.getAttributeItem(HTMLNames::idAttr());
    if (id && !sourceId)
        m_element->updateId(id->value(), nullInterned);
    if (sourceId)
        m_element->updateId(id ? id->value() : nullInterned, sourceId->value());
    clearAttributes();
    // Room first: a clone is never made that the list could not take.
    m_attributes.reserve(source.m_attributes.size());
    m_memory.require(source.m_attributes.size() * attributeBudgetBytes);
    for (Attribute* attribute : source.m_attributes)
        m_attributes.push_back(attribute->clone());
    // The element is told only when the whole list is in place, so its handling of one attribute
    // can already read the others.
    for (size_t i = 0; i < m_attributes.size(); ++i)
        m_element->attributeChanged(m_attributes[i], true);
}

void NamedNodeMap::detachFromElement()
{
    // The records stay and getAttributeItem still finds them, but their Attr nodes no longer lead
    // to the element.
    m_element = nullptr;
    for (Attribute* attribute : m_attributes) {
        if (Attr* attr = attribute->attrNode())
            attr->setOwnerElement(nullptr);
    }
}

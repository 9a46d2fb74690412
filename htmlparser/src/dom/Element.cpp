/*
 * Keeps an element's attributes and tells the document about changes to them. The attributes live
 * in a NamedNodeMap that is made only when a writer needs one, so readers must cope with its
 * absence. The setters by name look up the old attribute, report an id change through updateId
 * while the old value can still be read, and then share storeAttribute. Entering and leaving the
 * document go through updateId too, which keeps the document's id map in step with the tree. The
 * rest answers questions about child and sibling elements and makes clones.
 */
#include "dom/Element.h"

#include "css/CSSMutableStyleDeclaration.h"
#include "dom/Attr.h"
#include "dom/Document.h"
#include "dom/NamedNodeMap.h"
#include "html/HTMLNames.h"

CountedPtr<Element> Element::create(const QualifiedName& tagName, Document* document)
{
    return new Element(tagName, document);
}

Element::Element(const QualifiedName& tagName, Document* document)
    : ContainerNode(document, CreateElement)
    , m_tagName(tagName)
{
}

Element::~Element()
{
    // The map is counted and may outlive the element, so it is detached before this reference to
    // it goes.
    if (m_namedNodeMap)
        m_namedNodeMap->detachFromElement();
    m_namedNodeMap = nullptr;
    // The document can be null by now. If it is there, its entries for this element must go before
    // the pointer to it dangles.
    if (document()) {
        document()->forgetElementId(this);
        document()->carriedNames().forget(this);
    }
}

String Element::nodeName() const
{
    return m_tagName.toString();
}

void Element::setPrefix(const InternedString& prefix, ExceptionCode& ec)
{
    ec = 0;
    m_tagName = QualifiedName(prefix, m_tagName.localName(), m_tagName.namespaceURI());
}

bool Element::childTypeAllowed(NodeType type) const
{
    return isElementContentType(type);
}

void Element::insertedIntoDocument()
{
    // updateId ignores an element that is not inDocument(), so the base class runs first here and
    // only after updateId in removedFromDocument.
    ContainerNode::insertedIntoDocument();
    if (!hasId())
        return;
    const InternedString& id = getAttributeQName(HTMLNames::idAttr());
    // The null old id means that there is nothing to take out, only an entry to add.
    if (!id.isNull())
        updateId(nullInterned, id);
}

void Element::removedFromDocument()
{
    // The entry is taken out under the id that the attribute holds now, while inDocument() still
    // lets updateId act.
    if (hasId()) {
        const InternedString& id = getAttributeQName(HTMLNames::idAttr());
        if (!id.isNull())
            updateId(id, nullInterned);
    }
    ContainerNode::removedFromDocument();
    // An id changed behind the map's back still leaves no entry for an element outside.
    document()->forgetElementId(this);
}

void Element::removedFromTree(bool deep)
{
    document()->forgetElementId(this);
    ContainerNode::removedFromTree(deep);
}

// Every road that adds, removes or changes an attribute ends here.
void Element::attributeChanged(Attribute* attribute, bool)
{
    document()->raiseCollectionVersion();
    const QualifiedName& name = attribute->name();
    // These are compared as full qualified names, so an id attribute in some other namespace is
    // not parsed here.
    if (isHTMLElement()
        && (name == HTMLNames::idAttr() || name == HTMLNames::classAttr() || name == HTMLNames::styleAttr()))
        parseMappedAttribute(attribute);
    // Here the local name alone decides: an id or name attribute in any namespace refreshes the
    // carried names, on HTML elements and others alike.
    const InternedString& localName = name.localName();
    if (localName == HTMLNames::idAttr().localName() || localName == HTMLNames::nameAttr().localName())
        document()->carriedNames().update(this);
}

Attribute* Element::createAttribute(const QualifiedName& name, const InternedString& value)
{
    return Attribute::create(name, value);
}

void Element::createAttributeMap()
{
    // A map that is already there may have other holders, so it is detached before being replaced.
    if (m_namedNodeMap)
        m_namedNodeMap->detachFromElement();
    m_namedNodeMap = adoptRef(NamedNodeMap::create(this));
}

NamedNodeMap* Element::attributeMap(bool readonly) const
{
    // Even a const caller gets a map made on demand, through the virtual createAttributeMap so
    // that a subclass can supply its own. With readonly set the result may be null, and callers
    // have to check.
    if (!m_namedNodeMap && !readonly)
        const_cast<Element*>(this)->createAttributeMap();
    return m_namedNodeMap.get();
}

bool Element::hasAttributes() const
{
    return m_namedNodeMap && m_namedNodeMap->length();
}

ParsedURL Element::getURLAttribute(const QualifiedName& name) const
{
    return document()->completeURL(getAttributeQName(name));
}

const InternedString& Element::idValue() const
{
    return m_namedNodeMap ? m_namedNodeMap->idValue() : nullInterned;
}

const InternedString& Element::getAttributeQName(const QualifiedName& name) const
{
    // No map and no such attribute both give the null string; an attribute that is present but
    // empty gives an empty one.
    if (!m_namedNodeMap)
        return nullInterned;
    Attribute* attribute = m_namedNodeMap->getAttributeItem(name);
    return attribute ? attribute->value() : nullInterned;
}

// Replaces, removes or adds the attribute found under the name (steps shared by both setters).
static void storeAttribute(Element* element, NamedNodeMap* map, Attribute* old, const QualifiedName& name,
                           const InternedString& value)
{
    // With an old value "a", a new value "b" is written in place and null removes the attribute.
    // With no old attribute, "b" adds one and null does nothing.
    if (old) {
        if (value.isNull()) {
            // A copy, because the removal can free the attribute that owns the name.
            QualifiedName oldName = old->name();
            map->removeAttribute(oldName);
            return;
        }
        old->setValue(value);
        // A change in place does not pass through the map, so the notice is given here.
        element->attributeChanged(old, false);
        return;
    }
    if (!value.isNull())
        map->addAttribute(adoptRef(element->createAttribute(name, value)));
}

void Element::setAttributeQName(const QualifiedName& name, const InternedString& value, ExceptionCode&)
{
    document()->incDOMTreeVersion();
    NamedNodeMap* map = attributeMap();
    Attribute* old = map->getAttributeItem(name);
    // This must come before storeAttribute, which overwrites or removes the old value needed to
    // find the id's present entry. A null value takes the entry out without adding another.
    if (name == HTMLNames::idAttr())
        updateId(old ? old->value() : nullInterned, value);
    storeAttribute(this, map, old, name, value);
}

void Element::setAttributeMap(CountedPtr<NamedNodeMap> newMap)
{
    document()->incDOMTreeVersion();
    // Both ids are read before the swap, since oldId points into the map that is about to be
    // released. Going from id "a" to id "b" calls updateId("a", "b"); a null newMap only takes "a"
    // out.
    Attribute* oldId = m_namedNodeMap ? m_namedNodeMap->getAttributeItem(HTMLNames::idAttr()) : nullptr;
    Attribute* newId = newMap ? newMap->getAttributeItem(HTMLNames::idAttr()) : nullptr;
    if (oldId || newId)
        updateId(oldId ? oldId->value() : nullInterned, newId ? newId->value() : nullInterned);
    if (m_namedNodeMap)
        m_namedNodeMap->detachFromElement();
    m_namedNodeMap = std::move(newMap);
    if (m_namedNodeMap) {
        // The map has to know its element before the notices below, which may lead back to it.
        m_namedNodeMap->setElement(this);
        for (unsigned i = 0; i < m_namedNodeMap->length(); ++i)
            attributeChanged(m_namedNodeMap->attributeItem(i), false);
    }
    // The values of the old map went without a notice.
    document()->carriedNames().update(this);
}

bool Element::htmlNameRuleHolds() const
{
    // Both conditions are needed: an HTML element in a document of another kind keeps the case of
    // its attribute names.
    return isHTMLElement() && document()->isHTMLDocument();
}

String Element::nameForLookup(const String& name) const
{
    // Where the rule holds, "ID" is looked up as "id"; elsewhere it stays "ID".
    return htmlNameRuleHolds() ? name.lower() : name;
}

String Element::getAttribute(const String& name) const
{
    if (!m_namedNodeMap)
        return String();
    // The map gets the name as given along with the answer to the rule, instead of a name lowered
    // beforehand.
    Attribute* attribute = m_namedNodeMap->getAttributeItemByName(name, htmlNameRuleHolds());
    return attribute ? String(attribute->value()) : String();
}

String Element::getAttributeNS(const String& namespaceURI, const String& localName) const
{
    return getAttributeQName(qualifiedNameForLookup(namespaceURI, localName));
}

void Element::setAttribute(const String& name, const String& value, ExceptionCode& ec)
{
    ec = 0;
    // An invalid name returns before the map is made or the document's version is raised.
    if (!Document::isValidName(name)) {
        ec = INVALID_CHARACTER_ERR;
        return;
    }
    InternedString localName = InternedString(nameForLookup(name).impl());
    InternedString internedValue = InternedString(value);
    NamedNodeMap* map = attributeMap();
    Attribute* old = map->getAttributeItemByName(localName, false);
    document()->incDOMTreeVersion();
    // Interned strings with equal text share one body, so comparing the pointers is enough.
    if (localName.impl() == HTMLNames::idAttr().localName().impl())
        updateId(old ? old->value() : nullInterned, internedValue);
    // The name built here, without prefix or namespace, serves only a newly added attribute; one
    // that was found keeps its own name.
    storeAttribute(this, map, old, QualifiedName(nullInterned, localName, nullInterned), internedValue);
}

void Element::setAttributeNS(const String& namespaceURI, const String& qualifiedName, const String& value,
                             ExceptionCode& ec)
{
    ec = 0;
    String prefix;
    String localName;
    // On failure ec carries the parser's error and the element is left untouched.
    if (!Document::parseQualifiedName(qualifiedName, prefix, localName, ec))
        return;
    QualifiedName name { InternedString(prefix), InternedString(localName), InternedString(namespaceURI) };
    setAttributeQName(name, InternedString(value), ec);
}

void Element::removeAttribute(const String& name)
{
    if (!m_namedNodeMap)
        return;
    // The method has no way to report an error, so whatever the map answers is dropped.
    ExceptionCode ignored = 0;
    m_namedNodeMap->removeNamedItem(nameForLookup(name), ignored);
}

void Element::removeAttributeNS(const String& namespaceURI, const String& localName)
{
    if (!m_namedNodeMap)
        return;
    ExceptionCode ignored = 0;
    m_namedNodeMap->removeNamedItemQName(qualifiedNameForLookup(namespaceURI, localName), ignored);
}

bool Element::hasAttribute(const String& name) const
{
    return m_namedNodeMap && m_namedNodeMap->getAttributeItemByName(nameForLookup(name), false);
}

bool Element::hasAttributeNS(const String& namespaceURI, const String& localName) const
{
    return m_namedNodeMap && m_namedNodeMap->getAttributeItem(qualifiedNameForLookup(namespaceURI, localName));
}

CountedPtr<Attr> Element::getAttributeNode(const String& name)
{
    if (!m_namedNodeMap)
        return nullptr;
    return m_namedNodeMap->getNamedItem(nameForLookup(name));
}

CountedPtr<Attr> Element::getAttributeNodeNS(const String& namespaceURI, const String& localName)
{
    if (!m_namedNodeMap)
        return nullptr;
    return m_namedNodeMap->getNamedItemQName(qualifiedNameForLookup(namespaceURI, localName));
}

CountedPtr<Attr> Element::setAttributeNode(Attr* attr, ExceptionCode& ec)
{
    ec = 0;
    if (!attr) {
        ec = TYPE_MISMATCH_ERR;
        return nullptr;
    }
    return attributeMap()->setNamedItem(attr, ec);
}

CountedPtr<Attr> Element::removeAttributeNode(Attr* attr, ExceptionCode& ec)
{
    ec = 0;
    if (!attr) {
        ec = TYPE_MISMATCH_ERR;
        return nullptr;
    }
    // This check comes first, so an attribute node that belongs to another element, or to none,
    // gives NOT_FOUND_ERR whatever its document.
    if (attr->ownerElement() != this) {
        ec = NOT_FOUND_ERR;
        return nullptr;
    }
    if (attr->document() != document()) {
        ec = WRONG_DOCUMENT_ERR;
        return nullptr;
    }
    if (!m_namedNodeMap)
        return nullptr;
    // Copied for the same reason as in storeAttribute: the removal may free the attribute.
    QualifiedName name = attr->attribute()->name();
    return m_namedNodeMap->removeNamedItemQName(name, ec);
}

unsigned Element::childElementCount() const
{
    unsigned count = 0;
    // The truth value adds 1 or 0, so an element, a text and another element count as 2.
    for (Node* child = firstChild(); child; child = child->nextSibling())
        count += child->isElementNode();
    return count;
}

// The first element among node and the nodes that step leads to from it.
static Element* elementFrom(Node* node, Node* (Node::*step)() const)
{
    // The starting node itself qualifies, so callers pass a child or sibling and not the element
    // they start from. From a text followed by a comment and an element, two steps reach the
    // element; running out of nodes gives null.
    while (node && !node->isElementNode())
        node = (node->*step)();
    return static_cast<Element*>(node);
}

Element* Element::firstElementChild() const
{
    return elementFrom(firstChild(), &Node::nextSibling);
}

Element* Element::lastElementChild() const
{
    return elementFrom(lastChild(), &Node::previousSibling);
}

Element* Element::nextElementSibling() const
{
    return elementFrom(nextSibling(), &Node::nextSibling);
}

Element* Element::previousElementSibling() const
{
    return elementFrom(previousSibling(), &Node::previousSibling);
}

void Element::updateId(const InternedString& oldId, const InternedString& newId)
{
    // Outside the document no id is registered, and an unchanged id needs no work. Null and empty
    // ids have different meanings as attribute values, but neither gets an entry below.
    if (!inDocument() || oldId.impl() == newId.impl())
        return;
    if (!oldId.isEmpty())
        document()->removeElementById(oldId, this);
    if (!newId.isEmpty())
        document()->addElementById(newId, this);
}

void Element::normalizeAttributes()
{
    if (!m_namedNodeMap)
        return;
    // The extra reference keeps the map alive should normalizing an attribute node make the
    // element drop it.
    CountedPtr<NamedNodeMap> map = m_namedNodeMap;
    for (unsigned i = 0; i < map->length(); ++i) {
        // Attributes without an attribute node have nothing to normalize.
        if (Attr* attr = map->attributeItem(i)->attrNode())
            attr->normalize();
    }
}

CountedPtr<Element> Element::cloneWithoutChildren()
{
    CountedPtr<Element> clone = document()->createElement(m_tagName, false);
    // attributes() makes the clone's map if needed; without a map here, none is asked for on the
    // clone.
    if (m_namedNodeMap)
        clone->attributes()->copyAttributes(*m_namedNodeMap);
    return clone;
}

CountedPtr<Node> Element::cloneNode(bool deep)
{
    CountedPtr<Element> clone = cloneWithoutChildren();
    if (deep)
        cloneChildrenInto(clone.get());
    return clone;
}

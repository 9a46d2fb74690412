/*
 * Compares two subtrees for equality, resolves namespaces and prefixes, and finds an element by
 * id. The namespace lookups share one path: lookupElement picks the element to start from,
 * attributesOf supplies its declarations, and ancestorElement climbs until an element answers or
 * the ancestors run out. lookupPrefix passes its starting element to lookupNamespacePrefix, which
 * calls lookupNamespaceURI from there to confirm each candidate.
 */
#include <utility>
#include <vector>

#include "dom/Attr.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "dom/NamedNodeMap.h"
#include "html/HTMLNames.h"

// Everything but the children; an element without attributes gets an empty map.
static bool sameNodeItself(Node* node, Node* other)
{
    // Only the first pair can have a null second node, when isEqualNode is called with null; the
    // child loop there refuses a missing partner before it pushes a pair.
    if (!other || node->nodeType() != other->nodeType())
        return false;
    if (node->nodeName() != other->nodeName())
        return false;
    if (node->localName() != other->localName() || node->namespaceURI() != other->namespaceURI()
        || node->prefix() != other->prefix())
        return false;
    if (node->nodeValue() != other->nodeValue())
        return false;
    // Two nodes that are not elements both get null here and so pass the final test.
    NamedNodeMap* attributes = node->isElementNode() ? static_cast<Element*>(node)->attributes() : nullptr;
    NamedNodeMap* otherAttributes = other->isElementNode() ? static_cast<Element*>(other)->attributes() : nullptr;
    if (attributes)
        return attributes->mapsEquivalent(otherAttributes);
    return !otherAttributes;
}

// Pairs of nodes still to compare wait on a stack, so depth costs no call stack.
bool Node::isEqualNode(Node* other)
{
    std::vector<std::pair<Node*, Node*>> pending { { this, other } };
    while (!pending.empty()) {
        auto [node, otherNode] = pending.back();
        pending.pop_back();
        if (!sameNodeItself(node, otherNode))
            return false;
        Node* otherChild = otherNode->firstChild();
        // Both child lists advance in step, so a difference in length shows without counting: with
        // three children against two, the third finds no partner and fails here; with two against
        // three, the leftover partner fails after the loop.
        for (Node* child = node->firstChild(); child; child = child->nextSibling()) {
            if (!otherChild)
                return false;
            pending.emplace_back(child, otherChild);
            otherChild = otherChild->nextSibling();
        }
        if (otherChild)
            return false;
    }
    return true;
}

static Element* ancestorElement(const Node* node)
{
    // The climb starts at the parent, so the node itself is never the answer and the lookup loops
    // that call this on their current element always move upwards.
    for (Node* ancestor = node->parentNode(); ancestor; ancestor = ancestor->parentNode()) {
        if (ancestor->isElementNode())
            return static_cast<Element*>(ancestor);
    }
    return nullptr;
}

// The element a namespace lookup starts from.
static Element* lookupElement(const Node* node)
{
    switch (node->nodeType()) {
    case Node::ELEMENT_NODE:
        return static_cast<Element*>(const_cast<Node*>(node));
    case Node::ATTRIBUTE_NODE:
        // An attribute is looked up through its owner, not its parents; a null owner ends the
        // callers' loops before their first pass.
        return static_cast<const Attr*>(node)->ownerElement();
    case Node::DOCUMENT_NODE:
        return static_cast<const Document*>(node)->documentElement();
    case Node::ENTITY_NODE:
    case Node::DOCUMENT_TYPE_NODE:
    case Node::DOCUMENT_FRAGMENT_NODE:
    case Node::NOTATION_NODE:
        return nullptr;
    default:
        return ancestorElement(node);
    }
}

static NamedNodeMap* attributesOf(const Element* element)
{
    return element->hasAttributes() ? element->attributeMap(true) : nullptr;
}

bool Node::isDefaultNamespace(const String& namespaceURI) const
{
    InternedString ns(namespaceURI);
    for (Element* element = lookupElement(this); element; element = ancestorElement(element)) {
        // The nearest element without a prefix settles the question either way, since its own
        // namespace is the default one in force there. A prefixed element says nothing about the
        // default, so only its declarations are examined.
        if (element->prefix().isNull())
            return element->namespaceURI() == ns;
        if (NamedNodeMap* map = attributesOf(element)) {
            for (unsigned i = 0; i < map->length(); ++i) {
                Attribute* attribute = map->attributeItem(i);
                if (attribute->name().localName() == xmlnsInterned)
                    return attribute->value() == ns;
            }
        }
    }
    return false;
}

String Node::lookupNamespaceURI(const String& prefix) const
{
    // A null prefix asks for the default namespace, while an empty string that is not null finds
    // nothing.
    if (!prefix.isNull() && prefix.isEmpty())
        return String();
    for (Element* element = lookupElement(this); element; element = ancestorElement(element)) {
        if (!element->namespaceURI().isNull() && element->prefix() == prefix)
            return element->namespaceURI();
        if (NamedNodeMap* map = attributesOf(element)) {
            for (unsigned i = 0; i < map->length(); ++i) {
                const Attribute* attribute = map->attributeItem(i);
                const QualifiedName& name = attribute->name();
                // In xmlns:a="u" the name has prefix xmlns and local name a, so it answers a
                // lookup of "a"; a plain xmlns="u" answers only the null prefix.
                bool declaresPrefix = name.prefix() == xmlnsInterned && name.localName() == prefix;
                bool declaresDefault = name.localName() == xmlnsInterned && prefix.isNull();
                if (declaresPrefix || declaresDefault)
                    return attribute->value().isEmpty() ? String() : String(attribute->value());
            }
        }
    }
    return String();
}

String Node::lookupPrefix(const String& namespaceURI) const
{
    if (namespaceURI.isEmpty())
        return String();
    Element* element = lookupElement(this);
    return element ? element->lookupNamespacePrefix(namespaceURI, element) : String();
}

String Node::lookupNamespacePrefix(const String& namespaceURI, const Element* startingElement) const
{
    if (namespaceURI.isNull() || !isElementNode())
        return String();
    InternedString ns(namespaceURI);
    for (const Element* element = static_cast<const Element*>(this); element; element = ancestorElement(element)) {
        // A prefix found on an ancestor counts only if it still means the same namespace at the
        // starting element. If an outer element binds p to A and an inner one rebinds p to B, a
        // search for A from the inner one meets p on the outer but rejects it, because p resolves
        // to B there.
        if (startingElement->lookupNamespaceURI(element->prefix()) == namespaceURI)
            return element->prefix();
        if (NamedNodeMap* map = attributesOf(element)) {
            for (unsigned i = 0; i < map->length(); ++i) {
                const Attribute* attribute = map->attributeItem(i);
                if (attribute->name().prefix() == xmlnsInterned && attribute->value() == ns
                    && startingElement->lookupNamespaceURI(attribute->name().localName()) == namespaceURI)
                    return attribute->name().localName();
            }
        }
    }
    return String();
}

Element* Node::findElementById(const InternedString& id) const
{
    if (id.isEmpty())
        return nullptr;
    for (Node* node = traverseNextNode(); node; node = node->traverseNextNode()) {
        // The element test must come first, as the cast relies on it; hasId then spares nodes
        // without an id the attribute lookup.
        if (node->isElementNode() && node->hasId()
            && static_cast<Element*>(node)->getAttributeQName(HTMLNames::idAttr()) == id)
            return static_cast<Element*>(node);
    }
    return nullptr;
}

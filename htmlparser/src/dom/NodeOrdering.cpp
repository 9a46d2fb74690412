/*
 * Works out where one node lies relative to another, as a mask of DOCUMENT_POSITION bits
 * describing the other node. Trivial and unconnected pairs are answered first, then two attributes
 * of one element. For the rest, the chains of ancestors are compared from the root down, and the
 * first place where they differ decides the order. If they never differ, one node contains the
 * other.
 */
#include <algorithm>
#include <vector>

#include "dom/Attr.h"
#include "dom/Attribute.h"
#include "dom/Element.h"
#include "dom/NamedNodeMap.h"
#include "dom/Node.h"

// An attribute node has no parent link to climb, so its owner element stands in. The result is
// null for an attribute without an owner.
static Node* orderingStart(Node* node)
{
    return node->isAttributeNode() ? static_cast<Attr*>(node)->ownerElement() : node;
}

// The node's ancestors, the root first and the node (and then its attribute node) last.
static std::vector<Node*> chainFromRoot(Node* node, Node* start)
{
    std::vector<Node*> chain;
    if (node->isAttributeNode())
        chain.push_back(node);
    for (Node* ancestor = start; ancestor; ancestor = ancestor->parentNode())
        chain.push_back(ancestor);
    // Gathered from the node upwards and then reversed: an attribute of E under D is collected as
    // attribute, E, D and returned as D, E, attribute.
    return { chain.rbegin(), chain.rend() };
}

// Both must have the same, non-null owner, which the caller checks. Whichever record comes first
// in the map decides: meeting self first gives 32 | 4 = 36, meeting the other first gives 32 | 2 =
// 34.
static unsigned short orderOfAttributes(Attr* self, Attr* other)
{
    NamedNodeMap* map = self->ownerElement()->attributes();
    for (unsigned i = 0; i < map->length(); ++i) {
        Attribute* attribute = map->attributeItem(i);
        if (attribute == self->attribute())
            return Node::DOCUMENT_POSITION_IMPLEMENTATION_SPECIFIC | Node::DOCUMENT_POSITION_FOLLOWING;
        if (attribute == other->attribute())
            return Node::DOCUMENT_POSITION_IMPLEMENTATION_SPECIFIC | Node::DOCUMENT_POSITION_PRECEDING;
    }
    return Node::DOCUMENT_POSITION_DISCONNECTED;
}

static bool isPreviousSiblingOf(Node* candidate, Node* node)
{
    for (Node* sibling = node->previousSibling(); sibling; sibling = sibling->previousSibling()) {
        if (sibling == candidate)
            return true;
    }
    return false;
}

unsigned short Node::compareDocumentPosition(Node* other)
{
    const unsigned short disconnected = DOCUMENT_POSITION_DISCONNECTED | DOCUMENT_POSITION_IMPLEMENTATION_SPECIFIC;
    if (!other)
        return DOCUMENT_POSITION_DISCONNECTED;
    if (other == this)
        return 0;
    Node* start = orderingStart(this);
    Node* otherStart = orderingStart(other);
    if (!start || !otherStart)
        return disconnected;
    if (isAttributeNode() && other->isAttributeNode() && start == otherStart)
        return orderOfAttributes(static_cast<Attr*>(this), static_cast<Attr*>(other));
    // A node in the document and a detached one are unconnected even when they belong to the same
    // document.
    if (start->inDocument() != otherStart->inDocument() || start->document() != otherStart->document())
        return disconnected;

    std::vector<Node*> chain = chainFromRoot(this, start);
    std::vector<Node*> otherChain = chainFromRoot(other, otherStart);
    size_t steps = std::min(chain.size(), otherChain.size());
    for (size_t i = 0; i < steps; ++i) {
        Node* mine = chain[i];
        Node* theirs = otherChain[i];
        if (mine == theirs)
            continue;
        // An attribute comes after its element but before the element's children. Two attributes
        // of one element do not get here, having been ordered above.
        if (mine->isAttributeNode())
            return DOCUMENT_POSITION_FOLLOWING;
        if (theirs->isAttributeNode())
            return DOCUMENT_POSITION_PRECEDING;
        // Under a shared parent, a node without a next sibling is the last child, so the other one
        // precedes it. These two tests spare the sibling walk below when either node is last.
        if (!theirs->nextSibling())
            return DOCUMENT_POSITION_FOLLOWING;
        if (!mine->nextSibling())
            return DOCUMENT_POSITION_PRECEDING;
        return isPreviousSiblingOf(mine, theirs) ? DOCUMENT_POSITION_FOLLOWING : DOCUMENT_POSITION_PRECEDING;
    }
    // One chain is the start of the other. If this chain is shorter, this node is an ancestor of
    // the other: 4 | 16 = 20. Otherwise the other contains this one: 2 | 8 = 10. An element and
    // its own attribute are ordered the same way.
    if (chain.size() < otherChain.size())
        return DOCUMENT_POSITION_FOLLOWING | DOCUMENT_POSITION_CONTAINED_BY;
    return DOCUMENT_POSITION_PRECEDING | DOCUMENT_POSITION_CONTAINS;
}

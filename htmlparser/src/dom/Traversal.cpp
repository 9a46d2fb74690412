/*
 * Walks a tree in document order under a root, showing only nodes whose type is in a mask.
 * NodeIterator keeps a position before or after a reference node, and both directions share
 * move(), which tries steps on a candidate and commits the first accepted one. TreeWalker keeps a
 * current node instead and changes it only when a move finds an accepted node. A node that is not
 * accepted is skipped alone: its descendants are still visited.
 */
#include "dom/Traversal.h"

#include "dom/Document.h"

short Traversal::acceptNode(Node* node) const
{
    // Node type n has bit n - 1: an element (1) tests mask 1, a text node (3) tests bit 2, mask 4.
    // The remainder keeps the shift below 32.
    unsigned bit = (unsigned(node->nodeType()) - 1) % 32;
    return m_whatToShow & (1u << bit) ? NodeFilter::FILTER_ACCEPT : NodeFilter::FILTER_SKIP;
}

CountedPtr<NodeIterator> NodeIterator::create(Node* root, unsigned whatToShow, NodeFilter* filter,
                                              bool expandEntityReferences)
{
    return adoptRef(new NodeIterator(root, whatToShow, filter, expandEntityReferences));
}

NodeIterator::NodeIterator(Node* root, unsigned whatToShow, NodeFilter* filter, bool expandEntityReferences)
    : Traversal(root, whatToShow, filter, expandEntityReferences)
{
    m_reference.node = root;
}

NodeIterator::~NodeIterator()
{
    root()->document()->detachNodeIterator(this);
}

bool NodeIterator::moveToNext(NodePointer& pointer) const
{
    if (!pointer.node)
        return false;
    // Crossing the reference node counts as a step, so turning round returns the same node again:
    // after nextNode() gives A the position is behind A, and previousNode() gives A once more.
    if (pointer.isPointerBeforeNode) {
        pointer.isPointerBeforeNode = false;
        return true;
    }
    pointer.node = pointer.node->traverseNextNode(root());
    return pointer.node != nullptr;
}

bool NodeIterator::moveToPrevious(NodePointer& pointer) const
{
    if (!pointer.node)
        return false;
    if (!pointer.isPointerBeforeNode) {
        pointer.isPointerBeforeNode = true;
        return true;
    }
    pointer.node = pointer.node->traversePreviousNode(root());
    return pointer.node != nullptr;
}

Node* NodeIterator::move(bool (NodeIterator::*step)(NodePointer&) const, ExceptionCode& ec)
{
    if (m_detached) {
        ec = INVALID_STATE_ERR;
        return nullptr;
    }
    Node* result = nullptr;
    // Steps are tried on a copy, so a move that finds nothing leaves the iterator where it was.
    m_candidate = m_reference;
    while ((this->*step)(m_candidate)) {
        if (acceptNode(m_candidate.node.get()) == NodeFilter::FILTER_ACCEPT) {
            m_reference = m_candidate;
            result = m_reference.node.get();
            break;
        }
    }
    m_candidate.clear();
    return result;
}

Node* NodeIterator::nextNode(ExceptionCode& ec)
{
    return move(&NodeIterator::moveToNext, ec);
}

Node* NodeIterator::previousNode(ExceptionCode& ec)
{
    return move(&NodeIterator::moveToPrevious, ec);
}

// May be called more than once; the reference node is released the first time.
void NodeIterator::detach()
{
    root()->document()->detachNodeIterator(this);
    // From here on move() fails with INVALID_STATE_ERR.
    m_detached = true;
    m_reference.clear();
}

CountedPtr<TreeWalker> TreeWalker::create(Node* root, unsigned whatToShow, NodeFilter* filter,
                                          bool expandEntityReferences)
{
    return adoptRef(new TreeWalker(root, whatToShow, filter, expandEntityReferences));
}

TreeWalker::TreeWalker(Node* root, unsigned whatToShow, NodeFilter* filter, bool expandEntityReferences)
    : Traversal(root, whatToShow, filter, expandEntityReferences)
    , m_current(root)
{
}

// The node is not required to lie below the root, which is why the walks also stop at a null
// parent and not only at the root.
void TreeWalker::setCurrentNode(Node* node, ExceptionCode& ec)
{
    if (!node) {
        ec = NOT_SUPPORTED_ERR;
        return;
    }
    m_current = node;
}

Node* TreeWalker::setCurrent(Node* node)
{
    m_current = node;
    return node;
}

static Node* childAt(Node* node, bool first)
{
    return first ? node->firstChild() : node->lastChild();
}

static Node* siblingOf(Node* node, bool next)
{
    return next ? node->nextSibling() : node->previousSibling();
}

// Children of skipped nodes count as children of the current node. With a mask for text only, and
// a current p holding a b that holds "x", firstChild() passes over the b and returns the text.
Node* TreeWalker::firstOrLastChild(bool first)
{
    Node* node = childAt(m_current.get(), first);
    while (node) {
        if (acceptNode(node) == NodeFilter::FILTER_ACCEPT)
            return setCurrent(node);
        if (Node* child = childAt(node, first)) {
            node = child;
            continue;
        }
        // This branch is used up, so climb to the nearest skipped ancestor with a further sibling.
        // Reaching the current node means its whole subtree was searched.
        while (!siblingOf(node, first)) {
            Node* parent = node->parentNode();
            if (!parent || parent == root() || parent == m_current.get())
                return nullptr;
            node = parent;
        }
        node = siblingOf(node, first);
    }
    return nullptr;
}

Node* TreeWalker::firstChild()
{
    return firstOrLastChild(true);
}

Node* TreeWalker::lastChild()
{
    return firstOrLastChild(false);
}

Node* TreeWalker::sibling(bool next)
{
    // The root's own siblings lie outside the walk.
    if (m_current == root())
        return nullptr;
    Node* node = m_current.get();
    while (true) {
        Node* candidate = siblingOf(node, next);
        while (candidate) {
            if (acceptNode(candidate) == NodeFilter::FILTER_ACCEPT)
                return setCurrent(candidate);
            Node* child = childAt(candidate, next);
            candidate = child ? child : siblingOf(candidate, next);
        }
        node = node->parentNode();
        if (!node || node == root())
            return nullptr;
        // An accepted parent bounds the sibling level. A skipped one is transparent, so its
        // siblings count as siblings of the current node and the search goes on there.
        if (acceptNode(node) == NodeFilter::FILTER_ACCEPT)
            return nullptr;
    }
}

Node* TreeWalker::nextSibling()
{
    return sibling(true);
}

Node* TreeWalker::previousSibling()
{
    return sibling(false);
}

Node* TreeWalker::nextNode()
{
    Node* node = m_current.get();
    while (true) {
        while (Node* child = node->firstChild()) {
            node = child;
            if (acceptNode(node) == NodeFilter::FILTER_ACCEPT)
                return setCurrent(node);
        }
        // Reached only when the node has no child left to enter, so the walk goes on past it,
        // within the root.
        node = node->traverseNextSibling(root());
        if (!node)
            return nullptr;
        if (acceptNode(node) == NodeFilter::FILTER_ACCEPT)
            return setCurrent(node);
    }
}

Node* TreeWalker::previousNode()
{
    Node* node = m_current.get();
    while (node != root()) {
        while (Node* previous = node->previousSibling()) {
            node = previous;
            short answer = acceptNode(node);
            // Going backwards, the deepest last descendant comes first, so only its answer is
            // kept. The nodes passed on the way down are asked again when the walk climbs back
            // through them.
            while (Node* last = node->lastChild()) {
                node = last;
                answer = acceptNode(node);
            }
            if (answer == NodeFilter::FILTER_ACCEPT)
                return setCurrent(node);
        }
        node = node->parentNode();
        if (!node)
            return nullptr;
        // A parent comes just before its first child in document order. This step may return the
        // root itself, while a walk that starts at the root gives null.
        if (acceptNode(node) == NodeFilter::FILTER_ACCEPT)
            return setCurrent(node);
    }
    return nullptr;
}

/*
 * Supplies the fallback behaviour of a tree node: child operations that refuse, null names, walks
 * in document order, the checks before an insertion and the moves between documents. checkAddChild
 * and checkReplaceChild test first and only then adopt the new child's subtree, so a refused
 * insertion leaves every node with its old document. A node other than the document itself keeps a
 * self-only hold and a node count on its document, taken by the constructor or setDocument and
 * given back by setDocument or the destructor.
 */
#include "dom/Node.h"

#include "dom/ContainerNode.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "dom/NodeRareData.h"
#include "html/HTMLNames.h"

#ifndef NDEBUG
static int liveNodes;
int Node::liveNodeCount() { return liveNodes; }
#endif

// The kind flags are a bit mask: CreateElement | CreateContainer is 3, which sets m_isElement and
// m_isContainer and leaves m_isText false. A clean stamp of 0 matches no generation, so the first
// cache reset to reach the node does not stop there.
Node::Node(Document* document, int flags)
    : m_document(document)
    , m_hasId(false)
    , m_hasClass(false)
    , m_inDocument(false)
    , m_hasRareData(false)
    , m_isElement(flags & CreateElement)
    , m_isContainer(flags & CreateContainer)
    , m_isText(flags & CreateText)
    , m_childrenParsed(true)
    , m_mayHoldStyleElement(false)
    , m_listsCleanStamp(0)
{
    if (document) {
        document->selfOnlyRef();
        document->countNode();
    }
#ifndef NDEBUG
    ++liveNodes;
#endif
}

Node::~Node()
{
    // hasNodeLists reads the rare data, so the document's list count must drop before that data is
    // destroyed.
    if (m_hasRareData) {
        if (m_document && m_document != this && hasNodeLists())
            m_document->removeNodeListCache();
        destroyRareData();
    }
    // A sibling may outlive this node, so its pointer here is cut to null. The two neighbours are
    // not joined to each other.
    if (m_previous)
        m_previous->m_next = nullptr;
    if (m_next)
        m_next->m_previous = nullptr;
    // A Document is its own m_document and took no hold on itself, so it gives none back. For
    // other nodes the hold goes last, after the final use of the document.
    if (m_document && m_document != this) {
        m_document->uncountNode();
        m_document->selfOnlyDeref();
    }
#ifndef NDEBUG
    --liveNodes;
#endif
}

void Node::removedLastRef()
{
    delete this;
}

String Node::nodeValue() const
{
    return String();
}

void Node::setNodeValue(const String&, ExceptionCode& ec)
{
    if (nodeType() == ENTITY_REFERENCE_NODE)
        ec = NO_MODIFICATION_ALLOWED_ERR;
}

bool Node::insertBefore(CountedPtr<Node>, Node*, ExceptionCode& ec)
{
    ec = HIERARCHY_REQUEST_ERR;
    return false;
}

bool Node::replaceChild(CountedPtr<Node>, Node*, ExceptionCode& ec)
{
    ec = HIERARCHY_REQUEST_ERR;
    return false;
}

// A leaf has no children, so whatever node is passed counts as not found rather than as a
// hierarchy error.
bool Node::removeChild(Node*, ExceptionCode& ec)
{
    ec = NOT_FOUND_ERR;
    return false;
}

bool Node::appendChild(CountedPtr<Node>, ExceptionCode& ec)
{
    ec = HIERARCHY_REQUEST_ERR;
    return false;
}

void Node::setPrefix(const InternedString&, ExceptionCode& ec)
{
    ec = NAMESPACE_ERR;
}

ContainerNode* Node::parserAddChild(CountedPtr<Node>)
{
    return nullptr;
}

bool Node::isContentEditable() const
{
    // The answer is passed up from the root, and no node answers true.
    return false;
}

Document* Node::ownerDocument() const
{
    return m_document == this ? nullptr : m_document;
}

bool Node::childAllowed(Node* child)
{
    return childTypeAllowed(child->nodeType());
}

// The old child has no say in this default; an override may weigh it.
bool Node::canReplaceChild(Node* newChild, Node*)
{
    return typeTestAccepts(newChild);
}

void Node::insertedIntoDocument()
{
    setInDocument(true);
}

void Node::removedFromDocument()
{
    setInDocument(false);
}

// Returns a reference to the shared null string, so callers get something that outlives the call.
const InternedString& Node::prefix() const
{
    return nullInterned;
}

const InternedString& Node::localName() const
{
    return nullInterned;
}

const InternedString& Node::namespaceURI() const
{
    return nullInterned;
}

// The container bit, fixed at construction, stands in for a virtual call. The cast holds only if
// nothing but a ContainerNode is built with CreateContainer.
Node* Node::firstChild() const
{
    return m_isContainer ? static_cast<const ContainerNode*>(this)->firstChild() : nullptr;
}

Node* Node::lastChild() const
{
    return m_isContainer ? static_cast<const ContainerNode*>(this)->lastChild() : nullptr;
}

// Does nothing while the node is in a document: it must be unlinked first. Either document may be
// null, and each step below tests for that.
void Node::setDocument(Document* document)
{
    if (m_inDocument || document == m_document)
        return;
    if (document) {
        document->selfOnlyRef();
        document->countNode();
    }
    Document* old = m_document;
    m_document = document;
    // Caches stamped with the version this document had when the node left it may be older than
    // changes the node's subtree went through elsewhere: none of them holds once it is back.
    if (document)
        document->raiseCollectionVersion();
    // An element's id and name are counted by the document it belongs to.
    if (m_isElement) {
        if (old)
            old->carriedNames().forget(static_cast<Element*>(this));
        if (document)
            document->carriedNames().update(static_cast<Element*>(this));
    }
    // The node's lists are counted by the document it belongs to.
    if (hasNodeLists()) {
        if (document)
            document->addNodeListCache();
        if (old)
            old->removeNodeListCache();
    }
    // The old document's hold is released last, because the steps above still call into it.
    if (old) {
        old->uncountNode();
        old->selfOnlyDeref();
    }
}

// Preorder step. With A holding B and D, and B holding C, the walk within A goes A, B, C, D and
// then null: from C it climbs to B and takes B's sibling D, and from D it meets A and stops.
Node* Node::traverseNextNode(const Node* stayWithin) const
{
    if (Node* child = firstChild())
        return child;
    return traverseNextSibling(stayWithin);
}

Node* Node::traverseNextSibling(const Node* stayWithin) const
{
    // Tested before the sibling link, or a walk starting at the boundary node would leave its
    // subtree through that node's own next sibling.
    if (this == stayWithin)
        return nullptr;
    if (m_next)
        return m_next;
    const Node* node = this;
    while (!node->m_next) {
        Node* parent = node->parentNode();
        if (!parent || parent == stayWithin)
            return nullptr;
        node = parent;
    }
    return node->m_next;
}

// The reverse of traverseNextNode: the previous sibling's deepest last descendant, else the
// parent. The boundary node itself is still returned, and the walk ends on the call after it.
Node* Node::traversePreviousNode(const Node* stayWithin) const
{
    if (this == stayWithin)
        return nullptr;
    if (Node* node = m_previous) {
        while (Node* last = node->lastChild())
            node = last;
        return node;
    }
    return parentNode();
}

// Strict: a node is not its own descendant, whereas contains also answers true for the node
// itself.
bool Node::isDescendantOf(const Node* other) const
{
    if (!other)
        return false;
    for (const Node* node = parentNode(); node; node = node->parentNode()) {
        if (node == other)
            return true;
    }
    return false;
}

bool Node::contains(const Node* other) const
{
    return other && (other == this || other->isDescendantOf(this));
}

// A fragment is judged by its children, since they are what gets inserted; an empty fragment
// passes.
bool Node::typeTestAccepts(Node* newChild) const
{
    if (newChild->nodeType() != DOCUMENT_FRAGMENT_NODE)
        return childTypeAllowed(newChild->nodeType());
    for (Node* child = newChild->firstChild(); child; child = child->nextSibling()) {
        if (!childTypeAllowed(child->nodeType()))
            return false;
    }
    return true;
}

void Node::checkInsertionCommon(Node* newChild, ExceptionCode& ec)
{
    if (!newChild) {
        ec = NOT_FOUND_ERR;
        return;
    }
    if (nodeType() == ENTITY_REFERENCE_NODE) {
        ec = NO_MODIFICATION_ALLOWED_ERR;
        return;
    }
    // A node of another document is refused only while it is linked into that document. A detached
    // one passes and is moved over by adoptSubtree.
    if (newChild->document() != document() && newChild->inDocument()) {
        ec = WRONG_DOCUMENT_ERR;
        return;
    }
    // A node without children holds no ancestor of this one: the walk up is left out.
    if (newChild == this || (newChild->firstChild() && isDescendantOf(newChild)))
        ec = HIERARCHY_REQUEST_ERR;
}

void Node::adoptSubtree(Node* newChild)
{
    Document* target = document();
    // A subtree of the target document holds only nodes of that document: nothing to adopt.
    if (target && newChild->document() == target && !target->hasForeignDescendant())
        return;
    // setDocument leaves the tree links alone, so the walk can go on from a node just moved. Nodes
    // already in the target return early there.
    for (Node* node = newChild; node; node = node->traverseNextNode(newChild))
        node->setDocument(target);
}

void Node::checkAddChild(Node* newChild, ExceptionCode& ec)
{
    // Collected in a local so that the caller's code stays untouched on success, and an error it
    // already held does not look like a failure here.
    ExceptionCode code = 0;
    checkInsertionCommon(newChild, code);
    if (!code && !typeTestAccepts(newChild))
        code = HIERARCHY_REQUEST_ERR;
    if (code) {
        ec = code;
        return;
    }
    adoptSubtree(newChild);
}

void Node::checkReplaceChild(Node* newChild, Node* oldChild, ExceptionCode& ec)
{
    ExceptionCode code = 0;
    checkInsertionCommon(newChild, code);
    if (!code && !canReplaceChild(newChild, oldChild))
        code = HIERARCHY_REQUEST_ERR;
    if (code) {
        ec = code;
        return;
    }
    adoptSubtree(newChild);
}

NodeRareData* Node::rareData() const
{
    return m_hasRareData ? NodeExtraDataMap::get(this) : nullptr;
}

NodeRareData* Node::ensureRareData()
{
    if (m_hasRareData)
        return NodeExtraDataMap::get(this);
    NodeRareData* data = new NodeRareData;
    NodeExtraDataMap::set(this, data);
    // Set only once the map holds the record, because rareData and destroyRareData trust this bit
    // without checking the lookup.
    m_hasRareData = true;
    return data;
}

void Node::destroyRareData()
{
    delete NodeExtraDataMap::get(this);
    NodeExtraDataMap::remove(this);
    m_hasRareData = false;
}

// The local name alone is not enough, as an element outside HTML may also be called "style".
bool Node::isHTMLStyleElement() const
{
    return isHTMLElement() && localName() == HTMLNames::styleTag().localName();
}

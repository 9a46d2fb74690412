#include "dom/ContainerNode.h"

#include <cassert>
#include <utility>
#include <vector>

#include "dom/Document.h"
#include "dom/DOMOptions.h"
#include "dom/NodeListCleanGeneration.h"
#include "dom/TreeChanges.h"
#include "platform/WorkInterruption.h"

ContainerNode::ContainerNode(Document* document, int flags)
    : Node(document, flags | CreateContainer)
{
}

ContainerNode::~ContainerNode()
{
    releaseAllChildren();
}

bool ContainerNode::isElementContentType(NodeType type)
{
    switch (type) {
    case ELEMENT_NODE:
    case TEXT_NODE:
    case CDATA_SECTION_NODE:
    case ENTITY_REFERENCE_NODE:
    case PROCESSING_INSTRUCTION_NODE:
    case COMMENT_NODE:
        return true;
    default:
        return false;
    }
}

unsigned ContainerNode::childNodeCount() const
{
    unsigned count = 0;
    for (Node* child = m_firstChild; child; child = child->nextSibling())
        ++count;
    return count;
}

void ContainerNode::raiseDOMTreeVersion()
{
    document()->incDOMTreeVersion();
}

// Every node above a marked one is marked, so the marking stops at the first marked node.
void ContainerNode::noteLinked(Node* child)
{
    if (child->m_mayHoldStyleElement || child->isHTMLStyleElement()) {
        child->m_mayHoldStyleElement = true;
        for (ContainerNode* node = this; node && !node->m_mayHoldStyleElement; node = node->parentNode())
            node->m_mayHoldStyleElement = true;
        TreeChanges::noteStyleLink();
    } else if (isHTMLStyleElement()) {
        TreeChanges::noteStyleLink();
    }
}

void ContainerNode::noteUnlinked(Node* child)
{
    if (child->m_mayHoldStyleElement)
        TreeChanges::noteStyleUnlink();
    else if (isHTMLStyleElement())
        TreeChanges::noteStyleLink();
}

// Lists answer indexes past an end they found while the collection version holds: every link and
// unlink raises it, whatever operation made it.
void ContainerNode::noteChildListChanged()
{
    document()->raiseCollectionVersion();
}

void ContainerNode::linkAtEnd(Node* child)
{
    noteChildListChanged();
    child->setParent(this);
    child->setPreviousSibling(m_lastChild);
    child->setNextSibling(nullptr);
    if (m_lastChild)
        m_lastChild->setNextSibling(child);
    else
        m_firstChild = child;
    m_lastChild = child;
    noteLinked(child);
}

void ContainerNode::linkBefore(Node* child, Node* refChild)
{
    noteChildListChanged();
    Node* previous = refChild->previousSibling();
    child->setParent(this);
    child->setPreviousSibling(previous);
    child->setNextSibling(refChild);
    refChild->setPreviousSibling(child);
    if (previous)
        previous->setNextSibling(child);
    else
        m_firstChild = child;
    noteLinked(child);
}

void ContainerNode::linkAfter(Node* child, Node* previous)
{
    Node* next = previous ? previous->nextSibling() : m_firstChild;
    if (next)
        linkBefore(child, next);
    else
        linkAtEnd(child);
}

void ContainerNode::unlink(Node* child)
{
    noteChildListChanged();
    noteUnlinked(child);
    Node* previous = child->previousSibling();
    Node* next = child->nextSibling();
    if (previous)
        previous->setNextSibling(next);
    else
        m_firstChild = next;
    if (next)
        next->setPreviousSibling(previous);
    else
        m_lastChild = previous;
    child->setParent(nullptr);
    child->setPreviousSibling(nullptr);
    child->setNextSibling(nullptr);
    document()->unlinkLog().note(child);
}

void ContainerNode::setOnlyChild(Node* child)
{
    noteChildListChanged();
    child->setParent(this);
    m_firstChild = m_lastChild = child;
    noteLinked(child);
    // No list is told of this link: no clean stamp may be trusted after it.
    NodeListCleanGeneration::advance();
}

// The nodes an operation adds: the new child itself, or the children of a fragment, each held
// (with the one after it) until it is linked.
class NodesToAdd {
public:
    explicit NodesToAdd(Node* newChild)
        : m_isFragment(newChild->nodeType() == Node::DOCUMENT_FRAGMENT_NODE)
        , m_current(m_isFragment ? newChild->firstChild() : newChild)
    {
    }
    Node* current() const { return m_current.get(); }
    void noteNext()
    {
        if (m_isFragment)
            m_next = m_current->nextSibling();
    }
    void advance() { m_current = std::move(m_next); }

private:
    bool m_isFragment;
    CountedPtr<Node> m_current;
    CountedPtr<Node> m_next;
};

// Takes the node out of its old parent; false when that parent refused.
static bool takeFromOldParent(Node* node, ExceptionCode& ec)
{
    if (ContainerNode* oldParent = node->parentNode()) {
        oldParent->removeChild(node, ec);
        return !ec;
    }
    return true;
}

static bool isEmptyFragment(Node* node)
{
    return node->nodeType() == Node::DOCUMENT_FRAGMENT_NODE && !node->firstChild();
}

bool ContainerNode::appendChild(CountedPtr<Node> newChild, ExceptionCode& ec)
{
    ec = 0;
    checkAddChild(newChild.get(), ec);
    if (ec)
        return false;
    if (newChild.get() == m_lastChild || isEmptyFragment(newChild.get()))
        return true;
    // The children of a fragment arrive as one change: one notification for all of them.
    Node* before = m_lastChild;
    int added = 0;
    bool taken = true;
    for (NodesToAdd nodes(newChild.get()); Node* node = nodes.current(); nodes.advance()) {
        nodes.noteNext();
        taken = takeFromOldParent(node, ec);
        if (!taken || node->parentNode())
            break;
        linkAtEnd(node);
        ++added;
    }
    if (added)
        childrenChanged(false, before, nullptr, added);
    if (!taken)
        return false;
    raiseDOMTreeVersion();
    return true;
}

bool ContainerNode::insertBefore(CountedPtr<Node> newChild, Node* refChild, ExceptionCode& ec)
{
    ec = 0;
    if (!refChild)
        return appendChild(std::move(newChild), ec);
    checkAddChild(newChild.get(), ec);
    if (ec)
        return false;
    if (refChild->parentNode() != this) {
        ec = NOT_FOUND_ERR;
        return false;
    }
    if (isEmptyFragment(newChild.get()))
        return true;
    if (refChild->previousSibling() == newChild.get() || refChild == newChild.get())
        return true;
    CountedPtr<Node> protectRef(refChild);
    for (NodesToAdd nodes(newChild.get()); Node* node = nodes.current(); nodes.advance()) {
        nodes.noteNext();
        if (!takeFromOldParent(node, ec))
            return false;
        if (refChild->parentNode() != this || node->parentNode())
            break;
        linkBefore(node, refChild);
    }
    // No list is told of this insertion: no clean stamp may be trusted after it.
    NodeListCleanGeneration::advance();
    return true;
}

bool ContainerNode::replaceChild(CountedPtr<Node> newChild, Node* oldChild, ExceptionCode& ec)
{
    ec = 0;
    if (oldChild == newChild.get())
        return true;
    checkReplaceChild(newChild.get(), oldChild, ec);
    if (ec)
        return false;
    if (!oldChild || oldChild->parentNode() != this) {
        ec = NOT_FOUND_ERR;
        return false;
    }
    CountedPtr<Node> previous = oldChild->previousSibling();
    CountedPtr<Node> next = oldChild->nextSibling();
    CountedPtr<Node> protectOld(oldChild);
    if (!removeChild(oldChild, ec))
        return false;
    int added = 0;
    for (NodesToAdd nodes(newChild.get()); Node* node = nodes.current(); nodes.advance()) {
        if (previous && (previous.get() == node || previous.get() == node->previousSibling()))
            break;
        nodes.noteNext();
        if (!takeFromOldParent(node, ec))
            return false;
        if ((previous && previous->parentNode() != this) || node->parentNode())
            break;
        ++added;
        linkAfter(node, previous.get());
        notifyChildInserted(node);
        previous = node;
    }
    if (added)
        childrenChanged(false, previous.get(), next.get(), added);
    return true;
}

void ContainerNode::notifyChildInserted(Node* child)
{
    CountedPtr<Node> protectChild(child);
    // The hold goes even when a notification throws (an allocation that fails).
    struct HoldDocument {
        explicit HoldDocument(Document* document) : document(document) { document->selfOnlyRef(); }
        ~HoldDocument() { document->selfOnlyDeref(); }
        Document* document;
    } hold(child->document());
    if (inDocument())
        child->insertedIntoDocument();
    else
        child->insertedIntoTree(true);
    hold.document->incDOMTreeVersion();
}

bool ContainerNode::removeChild(Node* oldChild, ExceptionCode& ec)
{
    ec = 0;
    if (nodeType() == ENTITY_REFERENCE_NODE) {
        ec = NO_MODIFICATION_ALLOWED_ERR;
        return false;
    }
    if (!oldChild || oldChild->parentNode() != this) {
        ec = NOT_FOUND_ERR;
        return false;
    }
    CountedPtr<Node> protectOld(oldChild);
    Node* previous = oldChild->previousSibling();
    Node* next = oldChild->nextSibling();
    unlink(oldChild);
    childrenChanged(false, previous, next, -1);
    notifyRemoved(oldChild);
    return true;
}

void ContainerNode::removeChildLeavingNotice(Node* child)
{
    assert(child->parentNode() == this);
    CountedPtr<Node> protectChild(child);
    unlink(child);
    notifyRemoved(child);
}

void ContainerNode::notifyRemoved(Node* oldChild)
{
    if (oldChild->inDocument())
        oldChild->removedFromDocument();
    else
        oldChild->removedFromTree(true);
    // Collections cache uncounted nodes under this version: a removal must make them stale.
    raiseDOMTreeVersion();
}

bool ContainerNode::removeChildren()
{
    if (!m_firstChild)
        return false;
    CountedPtr<Node> protectThis(this);
    int removed = 0;
    while (Node* child = m_firstChild) {
        CountedPtr<Node> protectChild(child);
        unlink(child);
        if (child->inDocument())
            child->removedFromDocument();
        ++removed;
    }
    childrenChanged(false, nullptr, nullptr, -removed);
    raiseDOMTreeVersion();
    return true;
}

ContainerNode* ContainerNode::parserAddChild(CountedPtr<Node> child)
{
    if (DOMOptions::contentModelSwitch() && document()->isHTMLDocument() && !childAllowed(child.get()))
        return nullptr;
    assert(!child->parentNode());
    if (child->document() != document())
        document()->noteForeignDescendant();
    Node* before = m_lastChild;
    linkAtEnd(child.get());
    raiseDOMTreeVersion();
    if (inDocument())
        child->insertedIntoDocument();
    childrenChanged(true, before, nullptr, 1);
    // The tree holds the child from here on; the parser's reference goes with `child`.
    return child->isElementNode() ? static_cast<ContainerNode*>(child.get()) : this;
}

namespace {

enum class Notification { InsertedIntoDocument, RemovedFromDocument, InsertedIntoTree, RemovedFromTree };

void deliver(Node* node, Notification notification)
{
    switch (notification) {
    case Notification::InsertedIntoDocument:
        node->insertedIntoDocument();
        break;
    case Notification::RemovedFromDocument:
        node->removedFromDocument();
        break;
    case Notification::InsertedIntoTree:
        node->insertedIntoTree(true);
        break;
    case Notification::RemovedFromTree:
        node->removedFromTree(true);
        break;
    }
}

// Notifications pass down the tree by recursion only this deep; the children of deeper
// containers wait in a list that the outermost pass works off, so depth costs no stack.
const int maximumNotificationDepth = 256;
thread_local int notificationDepth;
thread_local std::vector<std::pair<CountedPtr<Node>, Notification>>* deferredNotifications;

void notifyChildren(ContainerNode* container, Notification notification)
{
    if (notificationDepth >= maximumNotificationDepth) {
        for (Node* child = container->firstChild(); child; child = child->nextSibling())
            deferredNotifications->emplace_back(child, notification);
        return;
    }
    std::vector<std::pair<CountedPtr<Node>, Notification>> deferred;
    bool outermost = !notificationDepth;
    // A pass that throws (an allocation that fails) still leaves the depth and the list as it
    // found them: no later pass may count a depth that is gone or add to a list that is gone.
    struct Pass {
        explicit Pass(bool outermost) : outermost(outermost) { ++notificationDepth; }
        ~Pass()
        {
            --notificationDepth;
            if (outermost)
                deferredNotifications = nullptr;
        }
        bool outermost;
    } pass(outermost);
    if (outermost)
        deferredNotifications = &deferred;
    for (Node* child = container->firstChild(); child; child = child->nextSibling())
        deliver(child, notification);
    if (!outermost)
        return;
    while (!deferred.empty()) {
        std::pair<CountedPtr<Node>, Notification> item = std::move(deferred.back());
        deferred.pop_back();
        deliver(item.first.get(), item.second);
    }
}

}  // namespace

void ContainerNode::childrenChanged(bool, Node*, Node*, int)
{
    // A change that no reset walks up from leaves no clean stamp to be trusted.
    if (document()->nodeListCacheCount())
        notifyNodeListsChildrenChanged();
    else
        NodeListCleanGeneration::advance();
}

void ContainerNode::insertedIntoDocument()
{
    Node::insertedIntoDocument();
    insertedIntoTree(false);
    notifyChildren(this, Notification::InsertedIntoDocument);
}

void ContainerNode::removedFromDocument()
{
    Node::removedFromDocument();
    removedFromTree(false);
    notifyChildren(this, Notification::RemovedFromDocument);
}

void ContainerNode::insertedIntoTree(bool deep)
{
    if (deep)
        notifyChildren(this, Notification::InsertedIntoTree);
}

// Leaving a tree outside the document only drops id entries (Element::removedFromTree). The nodes
// below hold none unless their document registered an id outside itself, or nodes of another
// document may lie below.
void ContainerNode::removedFromTree(bool deep)
{
    if (deep && (document()->mayRegisterIdOutside() || document()->hasForeignDescendant()))
        notifyChildren(this, Notification::RemovedFromTree);
}

// appendChild for a fresh copy without a parent: it cannot contain this node, so the ancestor
// walk (which would make a deep clone quadratic) is left out; the type test, the notification and
// the tree version are those of appendChild.
bool ContainerNode::appendCopy(Node* copy)
{
    if (nodeType() == ENTITY_REFERENCE_NODE || !childTypeAllowed(copy->nodeType()))
        return false;
    Node* before = m_lastChild;
    linkAtEnd(copy);
    childrenChanged(false, before, nullptr, 1);
    raiseDOMTreeVersion();
    return true;
}

// Copies the subtree below this node level by level, so that depth costs no stack; ends early,
// the copy partial, once the work interruption answers true.
void ContainerNode::cloneChildrenInto(ContainerNode* target)
{
    WorkInterruption::Poll interruption(1024);
    std::vector<std::pair<ContainerNode*, CountedPtr<ContainerNode>>> pending;
    pending.emplace_back(this, target);
    while (!pending.empty()) {
        ContainerNode* source = pending.back().first;
        CountedPtr<ContainerNode> copy = std::move(pending.back().second);
        pending.pop_back();
        for (Node* child = source->firstChild(); child; child = child->nextSibling()) {
            if (interruption.stop())
                return;
            CountedPtr<Node> childCopy = child->cloneNode(false);
            if (!childCopy)
                continue;
            if (!copy->appendCopy(childCopy.get()))
                return;
            if (child->firstChild() && childCopy->isContainerNode() && !childCopy->firstChild())
                pending.emplace_back(static_cast<ContainerNode*>(child), static_cast<ContainerNode*>(childCopy.get()));
        }
    }
}

void ContainerNode::releaseAllChildren()
{
    // Only a marked node has marked children.
    if (m_firstChild && m_mayHoldStyleElement)
        TreeChanges::noteStyleUnlink();
    else if (m_firstChild && isHTMLStyleElement())
        TreeChanges::noteStyleLink();
    Node* queueHead = nullptr;
    Node* queueTail = nullptr;
    auto detachChildren = [&](ContainerNode* container) {
        Node* child = container->m_firstChild;
        container->m_firstChild = container->m_lastChild = nullptr;
        while (child) {
            Node* next = child->nextSibling();
            child->setParent(nullptr);
            child->setPreviousSibling(nullptr);
            child->setNextSibling(nullptr);
            if (child->refCount() <= 0) {
                if (queueTail)
                    queueTail->setNextSibling(child);
                else
                    queueHead = child;
                queueTail = child;
            } else if (child->inDocument()) {
                child->removedFromDocument();
            }
            child = next;
        }
    };
    detachChildren(this);
    while (queueHead) {
        Node* node = queueHead;
        queueHead = node->nextSibling();
        if (!queueHead)
            queueTail = nullptr;
        node->setNextSibling(nullptr);
        if (node->isContainerNode())
            detachChildren(static_cast<ContainerNode*>(node));
        delete node;
    }
}

// The traversal objects: NodeIterator moves through a subtree as a flat list in document order,
// TreeWalker moves through it as a tree. Both show the nodes whose type bit is set in
// whatToShow; the filter is held but never called, so no move can raise a script exception.
#pragma once

#include "dom/ExceptionCode.h"
#include "dom/Node.h"
#include "platform/CountedPtr.h"
#include "platform/RefCounted.h"

class NodeFilter : public RefCounted<NodeFilter> {
public:
    enum { FILTER_ACCEPT = 1, FILTER_REJECT = 2, FILTER_SKIP = 3 };
    enum : unsigned { SHOW_ALL = 0xFFFFFFFF };

    static CountedPtr<NodeFilter> create() { return adoptRef(new NodeFilter); }

private:
    NodeFilter() = default;
};

class Traversal {
public:
    Node* root() const { return m_root.get(); }
    unsigned whatToShow() const { return m_whatToShow; }
    NodeFilter* filter() const { return m_filter.get(); }
    bool expandEntityReferences() const { return m_expandEntityReferences; }

    // Accept when the bit of the node's type is set in whatToShow, skip otherwise.
    short acceptNode(Node*) const;

protected:
    Traversal(Node* root, unsigned whatToShow, NodeFilter* filter, bool expandEntityReferences)
        : m_root(root)
        , m_whatToShow(whatToShow)
        , m_filter(filter)
        , m_expandEntityReferences(expandEntityReferences)
    {
    }
    // Releases the filter, then the root.
    ~Traversal() = default;

private:
    CountedPtr<Node> m_root;
    unsigned m_whatToShow;
    CountedPtr<NodeFilter> m_filter;
    bool m_expandEntityReferences;
};

class NodeIterator : public RefCounted<NodeIterator>, public Traversal {
public:
    // Starts just before the root.
    static CountedPtr<NodeIterator> create(Node* root, unsigned whatToShow, NodeFilter*, bool expandEntityReferences);
    ~NodeIterator();

    Node* nextNode(ExceptionCode&);
    Node* previousNode(ExceptionCode&);
    void detach();

    Node* referenceNode() const { return m_reference.node.get(); }
    bool pointerBeforeReferenceNode() const { return m_reference.isPointerBeforeNode; }

private:
    struct NodePointer {
        CountedPtr<Node> node;
        bool isPointerBeforeNode = true;
        void clear() { node = nullptr; }
    };

    NodeIterator(Node* root, unsigned whatToShow, NodeFilter*, bool expandEntityReferences);
    bool moveToNext(NodePointer&) const;
    bool moveToPrevious(NodePointer&) const;
    Node* move(bool (NodeIterator::*step)(NodePointer&) const, ExceptionCode&);

    NodePointer m_reference;
    NodePointer m_candidate;
    bool m_detached = false;
};

class TreeWalker : public RefCounted<TreeWalker>, public Traversal {
public:
    // Starts at the root.
    static CountedPtr<TreeWalker> create(Node* root, unsigned whatToShow, NodeFilter*, bool expandEntityReferences);

    Node* currentNode() const { return m_current.get(); }
    // Null sets code 9 and keeps the current node; any other node becomes current.
    void setCurrentNode(Node*, ExceptionCode&);

    Node* firstChild();
    Node* lastChild();
    Node* previousSibling();
    Node* nextSibling();
    Node* previousNode();
    Node* nextNode();

private:
    TreeWalker(Node* root, unsigned whatToShow, NodeFilter*, bool expandEntityReferences);
    Node* setCurrent(Node*);
    Node* firstOrLastChild(bool first);
    Node* sibling(bool next);

    CountedPtr<Node> m_current;
};

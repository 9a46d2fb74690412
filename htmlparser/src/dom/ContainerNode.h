// A node with children: the child list, the four script child operations, the parser's fast
// append, the removal of all children, the tree notifications and the release of a subtree.
#pragma once

#include "dom/Node.h"

class ContainerNode : public Node {

public:
    ~ContainerNode() override;

    Node* firstChild() const { return m_firstChild; }
    Node* lastChild() const { return m_lastChild; }
    unsigned childNodeCount() const;

    bool insertBefore(CountedPtr<Node> newChild, Node* refChild, ExceptionCode&) override;
    bool replaceChild(CountedPtr<Node> newChild, Node* oldChild, ExceptionCode&) override;
    bool removeChild(Node* oldChild, ExceptionCode&) override;
    bool appendChild(CountedPtr<Node> newChild, ExceptionCode&) override;
    ContainerNode* parserAddChild(CountedPtr<Node> child) override;

    void insertedIntoDocument() override;
    void removedFromDocument() override;
    void insertedIntoTree(bool deep) override;
    void removedFromTree(bool deep) override;
    // Resets the node-list caches of this container and its ancestors.
    void childrenChanged(bool changedByParser, Node* beforeChange, Node* afterChange, int childCountDelta) override;

    virtual bool removeChildren();
    // removeChild of a child of this container without its children-changed notice: the caller
    // gives one notice for all the removals it makes.
    void removeChildLeavingNotice(Node* child);

    void cloneChildrenInto(ContainerNode* target);

protected:
    ContainerNode(Document*, int constructionFlags = CreateOther);

    // The child types of elements and fragments.
    static bool isElementContentType(NodeType);
    // Unlinks every child; children nobody references are destroyed without recursion. Only for a
    // container nobody references any more, so no list (which holds its root) watches the links.
    void releaseAllChildren();
    // Links a child as the only one, without notifications (an attribute's text).
    void setOnlyChild(Node* child);

private:
    void notifyChildInserted(Node* child);
    // What a removal tells the removed child and the document, after the children-changed notice.
    void notifyRemoved(Node* oldChild);
    void noteChildListChanged();
    void linkAtEnd(Node* child);
    bool appendCopy(Node* copy);
    void linkBefore(Node* child, Node* refChild);
    void linkAfter(Node* child, Node* previous);
    void unlink(Node* child);
    void raiseDOMTreeVersion();
    // Counted when the child may hold a style element, or this is one; a linked child that may
    // hold one marks this node and every unmarked node above it.
    void noteLinked(Node* child);
    void noteUnlinked(Node* child);

    Node* m_firstChild = nullptr;
    Node* m_lastChild = nullptr;
};

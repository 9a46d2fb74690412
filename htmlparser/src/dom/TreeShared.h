// Reference count of tree nodes: a node dies when its count falls to 0 or below while it has no
// parent, so a tree keeps its children alive.
#pragma once

class ContainerNode;

class TreeShared {
public:
    TreeShared(const TreeShared&) = delete;
    TreeShared& operator=(const TreeShared&) = delete;

    void ref() { ++m_refCount; }
    void deref()
    {
        if (--m_refCount <= 0 && !m_parent)
            removedLastRef();
    }
    int refCount() const { return m_refCount; }
    ContainerNode* parentNode() const { return m_parent; }

protected:
    TreeShared() = default;
    virtual ~TreeShared() = default;
    virtual void removedLastRef() = 0;
    void setParent(ContainerNode* parent) { m_parent = parent; }

private:
    // The count last: a node's first small field takes the padding after it.
    ContainerNode* m_parent = nullptr;
    int m_refCount = 0;
};

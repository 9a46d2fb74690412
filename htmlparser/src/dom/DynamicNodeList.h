// A live list of the elements below a root that a test accepts, walked on demand. Its length and
// last item are kept in a cache record shared by every list of the same key on the same root;
// changes of the children of the root or below it reset the record.
#pragma once

#include "dom/Node.h"
#include "dom/NodeList.h"
#include "dom/NodeListCleanGeneration.h"
#include "platform/CountedPtr.h"

class Element;

class DynamicNodeList : public NodeList {
public:
    struct Caches : RefCounted<Caches> {
        static Caches* create() { return new Caches; }
        void reset()
        {
            isLengthCacheValid = false;
            isItemCacheValid = false;
            lastItem = nullptr;
        }
        // A record going from empty to filled may lie above nodes stamped clean.
        void fillLength(unsigned length)
        {
            if (!isLengthCacheValid)
                NodeListCleanGeneration::advance();
            cachedLength = length;
            isLengthCacheValid = true;
        }
        void fillItem(Node* item, unsigned offset)
        {
            if (!isItemCacheValid)
                NodeListCleanGeneration::advance();
            lastItem = item;
            lastItemOffset = offset;
            isItemCacheValid = true;
        }

        unsigned cachedLength = 0;
        Node* lastItem = nullptr;  // not counted
        unsigned lastItemOffset = 0;
        bool isLengthCacheValid = false;
        bool isItemCacheValid = false;
    };

    ~DynamicNodeList() override;

    unsigned length() override;
    Node* item(unsigned index) override;
    Node* itemWithName(const InternedString& name) override;

    // Calls the callback with every member, without the caches.
    virtual void forEachMatch(void (*callback)(Element*, void*), void* userValue);
    virtual bool nodeMatches(Element*) const = 0;

    Node* rootNode() const { return m_rootNode.get(); }

protected:
    DynamicNodeList(Node* root, Caches*);
    Caches& caches() const { return *m_caches; }

private:
    bool isMember(Node*) const;

    CountedPtr<Node> m_rootNode;
    CountedPtr<Caches> m_caches;
};

// The root's children, of every node type.
class ChildNodeList : public DynamicNodeList {
public:
    ChildNodeList(Node* root, Caches* caches)
        : DynamicNodeList(root, caches)
    {
    }
    unsigned length() override;
    Node* item(unsigned index) override;
    bool nodeMatches(Element*) const override;
};

// Elements by namespace and local name, either of which may be "*".
class TagNodeList : public DynamicNodeList {
public:
    TagNodeList(Node* root, const InternedString& namespaceURI, const InternedString& localName, Caches*);
    bool nodeMatches(Element*) const override;

private:
    InternedString m_namespaceURI;
    InternedString m_localName;
};

// Elements whose "name" attribute is the name.
class NameNodeList : public DynamicNodeList {
public:
    NameNodeList(Node* root, const String& name, Caches*);
    bool nodeMatches(Element*) const override;

private:
    InternedString m_nodeName;
};

// A live list of the elements below a root that a test accepts, walked on demand. Its length and
// last item are kept in a cache record shared by every list of the same key on the same root;
// changes of the children of the root or below it reset the record. A keyed record goes with
// the last list that holds it.
#pragma once

#include <cstdint>

#include "dom/Node.h"
#include "dom/NodeList.h"
#include "dom/NodeListCleanGeneration.h"
#include "platform/BudgetCountedObject.h"
#include "platform/CountedPtr.h"

class Element;

class DynamicNodeList : public NodeList {
public:
    struct Caches : RefCounted<Caches>, BudgetCountedObject {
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
        void fillItem(Node* item, unsigned offset, uint64_t version, unsigned test)
        {
            if (!isItemCacheValid)
                NodeListCleanGeneration::advance();
            lastItem = item;
            lastItemOffset = offset;
            lastItemVersion = version;
            lastItemTest = test;
            isItemCacheValid = true;
        }
        // The last item is where a list of this test found it: nothing has changed since.
        bool itemIsExact(uint64_t version, unsigned test) const
        {
            return isItemCacheValid && lastItemVersion == version && lastItemTest == test;
        }

        // A walk for an index ran past the last member: the count of members holds while the
        // root's document keeps that collection version, whatever the resets, so indexes past it
        // answer at once for lists of the same test; the length and item caches and their resets
        // are left as they are.
        void noteEnd(unsigned count, uint64_t version, unsigned test)
        {
            endCount = count;
            endVersion = version;
            endTest = test;
            hasEnd = true;
        }
        bool endsBefore(unsigned index, uint64_t version, unsigned test) const
        {
            return hasEnd && endVersion == version && endTest == test && index >= endCount;
        }

        unsigned cachedLength = 0;
        Node* lastItem = nullptr;  // not counted
        unsigned lastItemOffset = 0;
        uint64_t lastItemVersion = 0;
        unsigned lastItemTest = 0;
        bool isLengthCacheValid = false;
        bool isItemCacheValid = false;
        unsigned endCount = 0;
        uint64_t endVersion = 0;
        unsigned endTest = 0;
        bool hasEnd = false;
        // The key's identity in the root's map of keyed records; null for the child list's.
        const void* keyIdentity = nullptr;
    };

    ~DynamicNodeList() override;

    unsigned length() override;
    Node* item(unsigned index) override;
    Node* itemWithName(const InternedString& name) override;

    // Calls the callback with every member, without the caches.
    virtual void forEachMatch(void (*callback)(Element*, void*), void* userValue);
    virtual bool nodeMatches(Element*) const = 0;
    // Lists of one key on one root share a record. Where the member test depends on more than
    // the key (the case folding a class list took from its document's mode), lists that test
    // alike answer the same variant: only they take a place or an end from each other's walks.
    virtual unsigned testVariant() const { return 0; }

    Node* rootNode() const { return m_rootNode.get(); }
    // The record the answers come from, for checks against plain walks.
    const Caches& cacheRecord() const { return *m_caches; }

protected:
    DynamicNodeList(Node* root, Caches*);
    Caches& caches() const { return *m_caches; }

private:
    bool isMember(Node*) const;
    unsigned countMembers() const;

protected:
    uint64_t collectionVersion() const;

private:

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

// What a few nodes need and most never do, kept outside the node in the process-wide map:
// the node's event-listener list and the caches of the node lists rooted at it.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "dom/DynamicNodeList.h"
#include "dom/PointerHashMap.h"
#include "dom/QualifiedName.h"

class ListenerRegistration;
class Node;

// Registrations in the order they were added; the list holds one reference on each.
class ListenerList {
public:
    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ~ListenerList();

    unsigned size() const { return m_registrations.size(); }
    ListenerRegistration* at(unsigned index) const { return m_registrations[index]; }
    // Takes the reference even when the list cannot grow (it releases it, then rethrows).
    void append(ListenerRegistration* adopted);
    // Marks the registration removed, releases it and closes the gap.
    void removeAt(unsigned index);

private:
    std::vector<ListenerRegistration*> m_registrations;
};

// Cache records by search key; entries are never removed, and the map holds one reference on
// each record. Keys are kept alive by the map; lookups go by the key's identity.
template <typename Key>
class NodeListCachesByKey {
public:
    NodeListCachesByKey() = default;
    NodeListCachesByKey(const NodeListCachesByKey&) = delete;
    NodeListCachesByKey& operator=(const NodeListCachesByKey&) = delete;
    ~NodeListCachesByKey()
    {
        for (auto& entry : m_entries)
            entry.second->deref();
    }

    DynamicNodeList::Caches* ensure(const Key& key, const void* identity)
    {
        if (DynamicNodeList::Caches* caches = m_index.get(identity))
            return caches;
        // Room first: a record made and then not kept would never be released.
        if (m_entries.size() == m_entries.capacity())
            m_entries.reserve(2 * m_entries.size() + 1);
        DynamicNodeList::Caches* caches = DynamicNodeList::Caches::create();
        m_entries.emplace_back(key, caches);
        // Without room in the index the record is still kept, just not shared.
        m_index.set(identity, caches);
        return caches;
    }
    void reset()
    {
        for (auto& entry : m_entries)
            entry.second->reset();
    }

private:
    std::vector<std::pair<Key, DynamicNodeList::Caches*>> m_entries;
    PointerHashMap<const void, DynamicNodeList::Caches*> m_index;
};

class NodeListsNodeData {
public:
    NodeListsNodeData()
        : m_childNodeListCaches(adoptRef(DynamicNodeList::Caches::create()))
    {
    }

    DynamicNodeList::Caches* childNodeListCaches() const { return m_childNodeListCaches.get(); }
    DynamicNodeList::Caches* classNodeListCaches(const InternedString& classString);
    DynamicNodeList::Caches* nameNodeListCaches(const InternedString& name);
    DynamicNodeList::Caches* tagNodeListCaches(const QualifiedName&);
    void resetCaches();

private:
    CountedPtr<DynamicNodeList::Caches> m_childNodeListCaches;
    NodeListCachesByKey<InternedString> m_classNodeListCaches;
    NodeListCachesByKey<InternedString> m_nameNodeListCaches;
    NodeListCachesByKey<QualifiedName> m_tagNodeListCaches;
};

class NodeRareData {
public:
    NodeRareData() = default;
    NodeRareData(const NodeRareData&) = delete;
    NodeRareData& operator=(const NodeRareData&) = delete;
    ~NodeRareData() { delete m_eventListeners; }

    ListenerList* eventListeners() const { return m_eventListeners; }
    ListenerList& ensureEventListeners();
    NodeListsNodeData* nodeLists() const { return m_nodeLists.get(); }
    void setNodeLists(std::unique_ptr<NodeListsNodeData> lists) { m_nodeLists = std::move(lists); }

private:
    ListenerList* m_eventListeners = nullptr;
    std::unique_ptr<NodeListsNodeData> m_nodeLists;
};

// Access to the process-wide map from nodes to their rare data.
namespace NodeExtraDataMap {

NodeRareData* get(const Node*);
void set(const Node*, NodeRareData*);
void remove(const Node*);

}  // namespace NodeExtraDataMap

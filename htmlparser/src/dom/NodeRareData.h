// What a few nodes need and most never do, kept outside the node in the process-wide map:
// the node's event-listener list and the caches of the node lists rooted at it.
#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dom/DynamicNodeList.h"
#include "dom/QualifiedName.h"
#include "platform/NativeMemoryBudget.h"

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

// Cache records by search key, each made for the first list of its key on the root and dropped
// with the last one: the map holds one reference on each record and keeps its key alive; lookups
// go by the key's identity. An entry counts in the native memory budget before the map changes,
// so that the collection the count may run (whose lists drop their entries) runs outside it.
template <typename Key>
class NodeListCachesByKey {
public:
    NodeListCachesByKey() = default;
    NodeListCachesByKey(const NodeListCachesByKey&) = delete;
    NodeListCachesByKey& operator=(const NodeListCachesByKey&) = delete;

    CountedPtr<DynamicNodeList::Caches> ensure(const Key& key, const void* identity)
    {
        auto found = m_entries.find(identity);
        if (found != m_entries.end())
            return found->second.caches;
        CountedPtr<DynamicNodeList::Caches> caches = adoptRef(DynamicNodeList::Caches::create());
        caches->keyIdentity = identity;
        m_memory.require(kEntryBytes);
        try {
            m_entries.emplace(identity, Entry { key, caches });
        } catch (...) {
            m_memory.shrink(kEntryBytes);
            throw;
        }
        return caches;
    }
    // Drops the entry when it holds this record.
    void drop(const DynamicNodeList::Caches& caches)
    {
        auto found = m_entries.find(caches.keyIdentity);
        if (found == m_entries.end() || found->second.caches.get() != &caches)
            return;
        m_entries.erase(found);
        m_memory.shrink(kEntryBytes);
    }
    void reset()
    {
        for (auto& entry : m_entries)
            entry.second.caches->reset();
    }

private:
    struct Entry {
        Key key;
        CountedPtr<DynamicNodeList::Caches> caches;
    };
    using Entries = std::unordered_map<const void*, Entry>;
    // An entry's node with its link and hash, and its share of the buckets.
    static constexpr uint64_t kEntryBytes = sizeof(typename Entries::value_type) + 3 * sizeof(void*);

    Entries m_entries;
    NativeMemoryBudget::Share m_memory;
};

class NodeListsNodeData {
public:
    NodeListsNodeData()
        : m_childNodeListCaches(adoptRef(DynamicNodeList::Caches::create()))
    {
    }

    DynamicNodeList::Caches* childNodeListCaches() const { return m_childNodeListCaches.get(); }
    CountedPtr<DynamicNodeList::Caches> classNodeListCaches(const InternedString& classString);
    CountedPtr<DynamicNodeList::Caches> nameNodeListCaches(const InternedString& name);
    CountedPtr<DynamicNodeList::Caches> tagNodeListCaches(const QualifiedName&);
    // The keyed record goes, once no list holds it.
    void dropCaches(const DynamicNodeList::Caches&);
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

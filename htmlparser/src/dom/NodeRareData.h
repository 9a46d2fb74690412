// What a few nodes need and most never do, kept outside the node in the process-wide map:
// the node's event-listener list.
#pragma once

#include <vector>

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
    void append(ListenerRegistration* adopted) { m_registrations.push_back(adopted); }
    // Marks the registration removed, releases it and closes the gap.
    void removeAt(unsigned index);

private:
    std::vector<ListenerRegistration*> m_registrations;
};

class NodeRareData {
public:
    NodeRareData() = default;
    NodeRareData(const NodeRareData&) = delete;
    NodeRareData& operator=(const NodeRareData&) = delete;
    ~NodeRareData() { delete m_eventListeners; }

    ListenerList* eventListeners() const { return m_eventListeners; }
    ListenerList& ensureEventListeners();

private:
    ListenerList* m_eventListeners = nullptr;
};

// Access to the process-wide map from nodes to their rare data.
namespace NodeExtraDataMap {

NodeRareData* get(const Node*);
void set(const Node*, NodeRareData*);
void remove(const Node*);

}  // namespace NodeExtraDataMap

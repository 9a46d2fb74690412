#include "dom/NodeRareData.h"

#include "dom/ListenerRegistration.h"
#include "dom/ProcessGlobalData.h"

ListenerList::~ListenerList()
{
    for (ListenerRegistration* registration : m_registrations)
        registration->deref();
}

void ListenerList::removeAt(unsigned index)
{
    ListenerRegistration* registration = m_registrations[index];
    m_registrations.erase(m_registrations.begin() + index);
    registration->setRemoved();
    registration->deref();
}

ListenerList& NodeRareData::ensureEventListeners()
{
    if (!m_eventListeners)
        m_eventListeners = new ListenerList;
    return *m_eventListeners;
}

// A node that outlives the process-wide record finds no rare data and makes no new record.
NodeRareData* NodeExtraDataMap::get(const Node* node)
{
    ProcessGlobalData* data = ProcessGlobalData::existing();
    return data ? data->nodeRareData.get(node) : nullptr;
}

void NodeExtraDataMap::set(const Node* node, NodeRareData* data)
{
    processGlobalData()->nodeRareData.set(node, data);
}

void NodeExtraDataMap::remove(const Node* node)
{
    if (ProcessGlobalData* data = ProcessGlobalData::existing())
        data->nodeRareData.remove(node);
}

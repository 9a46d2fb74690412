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

NodeRareData* NodeExtraDataMap::get(const Node* node)
{
    return processGlobalData()->nodeRareData.get(node);
}

void NodeExtraDataMap::set(const Node* node, NodeRareData* data)
{
    processGlobalData()->nodeRareData.set(node, data);
}

void NodeExtraDataMap::remove(const Node* node)
{
    processGlobalData()->nodeRareData.remove(node);
}

#include "dom/NodeRareData.h"

#include <new>

#include "dom/ListenerRegistration.h"
#include "dom/ProcessGlobalData.h"

ListenerList::~ListenerList()
{
    for (ListenerRegistration* registration : m_registrations)
        registration->deref();
}

void ListenerList::append(ListenerRegistration* adopted)
{
    try {
        m_registrations.push_back(adopted);
    } catch (...) {
        adopted->deref();
        throw;
    }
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

// The null key has an identity of its own.
static const char nullKeyIdentity = 0;

static const void* identityOf(const InternedString& key)
{
    return key.impl() ? static_cast<const void*>(key.impl()) : &nullKeyIdentity;
}

CountedPtr<DynamicNodeList::Caches> NodeListsNodeData::classNodeListCaches(const InternedString& classString)
{
    return m_classNodeListCaches.ensure(classString, identityOf(classString));
}

CountedPtr<DynamicNodeList::Caches> NodeListsNodeData::nameNodeListCaches(const InternedString& name)
{
    return m_nameNodeListCaches.ensure(name, identityOf(name));
}

CountedPtr<DynamicNodeList::Caches> NodeListsNodeData::tagNodeListCaches(const QualifiedName& name)
{
    return m_tagNodeListCaches.ensure(name, name.record());
}

void NodeListsNodeData::dropCaches(const DynamicNodeList::Caches& caches)
{
    m_classNodeListCaches.drop(caches);
    m_nameNodeListCaches.drop(caches);
    m_tagNodeListCaches.drop(caches);
}

void NodeListsNodeData::resetCaches()
{
    m_childNodeListCaches->reset();
    m_classNodeListCaches.reset();
    m_nameNodeListCaches.reset();
    m_tagNodeListCaches.reset();
}

// A node that outlives the process-wide record finds no rare data and makes no new record.
NodeRareData* NodeExtraDataMap::get(const Node* node)
{
    ProcessGlobalData* data = ProcessGlobalData::existing();
    return data ? data->nodeRareData.get(node) : nullptr;
}

// A map without room for the record takes nothing: the record goes and the caller learns of it
// as of any failed allocation, before it notes that the node has rare data.
void NodeExtraDataMap::set(const Node* node, NodeRareData* data)
{
    if (!processGlobalData()->nodeRareData.set(node, data)) {
        delete data;
        throw std::bad_alloc();
    }
}

void NodeExtraDataMap::remove(const Node* node)
{
    if (ProcessGlobalData* data = ProcessGlobalData::existing())
        data->nodeRareData.remove(node);
}

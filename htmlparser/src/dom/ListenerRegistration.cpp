#include "dom/ListenerRegistration.h"

ListenerRegistration* ListenerRegistration::create(const InternedString& eventType, EventListener* listener,
                                                   bool useCapture)
{
    return new ListenerRegistration(eventType, listener, useCapture);
}

ListenerRegistration::ListenerRegistration(const InternedString& eventType, EventListener* listener, bool useCapture)
    : m_refCount(1)
    , m_eventType(eventType)
    , m_listener(listener)
    , m_useCapture(useCapture)
    , m_removed(false)
{
}

ListenerRegistration::~ListenerRegistration()
{
    if (m_listener)
        m_listener->deref();
}

void ListenerRegistration::deref()
{
    if (m_refCount == 1)
        delete this;
    else
        --m_refCount;
}

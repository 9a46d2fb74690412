/*
 * Makes and destroys listener records, each of which owns one reference to its listener and gives
 * it back on destruction.
 */
#include "dom/ListenerRegistration.h"

ListenerRegistration* ListenerRegistration::create(const InternedString& eventType, EventListener* listener,
                                                   bool useCapture)
{
    // The listener's reference is taken over even when the record cannot be made.
    try {
        return new ListenerRegistration(eventType, listener, useCapture);
    } catch (...) {
        if (listener)
            listener->deref();
        throw;
    }
}

ListenerRegistration::ListenerRegistration(const InternedString& eventType, EventListener* listener, bool useCapture)
    : m_eventType(eventType)
    , m_listener(listener)
    , m_useCapture(useCapture)
    , m_removed(false)
{
    // If this throws, the destructor does not run, so the catch in create releases the listener,
    // and only once.
    m_memory.require(budgetBytes);
}

ListenerRegistration::~ListenerRegistration()
{
    if (m_listener)
        m_listener->deref();
}

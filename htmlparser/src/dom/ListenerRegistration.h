// One registered event listener of a node or the window: type, listener and capture flag. A page
// can register without bound, so each record counts in the native memory budget, for itself and
// its slots in its holder's lists.
#pragma once

#include "platform/RefCounted.h"
#include "dom/EventListener.h"
#include "platform/InternedString.h"
#include "platform/NativeMemoryBudget.h"

class ListenerRegistration : public RefCounted<ListenerRegistration> {
    friend class WTF::RefCounted<ListenerRegistration>;

public:
    // Takes over the caller's listener reference (released when the record cannot be made); the
    // record starts with one reference.
    static ListenerRegistration* create(const InternedString& eventType, EventListener* listener, bool useCapture);

    static constexpr uint64_t budgetBytes = 128;

    const InternedString& eventType() const { return m_eventType; }
    EventListener* listener() const { return m_listener; }
    bool useCapture() const { return m_useCapture; }
    bool removed() const { return m_removed; }
    void setRemoved() { m_removed = true; }

private:
    ListenerRegistration(const InternedString& eventType, EventListener* listener, bool useCapture);
    ~ListenerRegistration();

    InternedString m_eventType;
    EventListener* m_listener;
    bool m_useCapture;
    bool m_removed;
    NativeMemoryBudget::Share m_memory;
};

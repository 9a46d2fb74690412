// One interned string per event type, made with the process-wide data and released with it.
#pragma once

#include "dom/EventTypeNameList.h"
#include "platform/InternedString.h"

class EventTypeNames {
public:
    enum Index {
#define EVENT_TYPE_INDEX(identifier, text) identifier##Index,
        DOM_EVENT_TYPE_NAMES(EVENT_TYPE_INDEX)
#undef EVENT_TYPE_INDEX
        count
    };

    EventTypeNames();
    EventTypeNames(const EventTypeNames&) = delete;
    EventTypeNames& operator=(const EventTypeNames&) = delete;
    ~EventTypeNames();

#define EVENT_TYPE_ACCESSOR(identifier, text) \
    const InternedString& identifier() const { return m_names[identifier##Index]; }
    DOM_EVENT_TYPE_NAMES(EVENT_TYPE_ACCESSOR)
#undef EVENT_TYPE_ACCESSOR

    const InternedString& at(unsigned index) const { return m_names[index]; }

private:
    InternedString m_names[count];
};

// The table of the process-wide data.
const EventTypeNames& eventTypeNames();

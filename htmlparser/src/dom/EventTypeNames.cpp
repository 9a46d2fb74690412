/*
 * Builds the interned string of each event type from the same list macro that makes the enum, so
 * text i and index i stay in step.
 */
#include "dom/EventTypeNames.h"

#include "dom/ProcessGlobalData.h"

static const char* const eventTypeTexts[] = {
#define EVENT_TYPE_TEXT(identifier, text) text,
    DOM_EVENT_TYPE_NAMES(EVENT_TYPE_TEXT)
#undef EVENT_TYPE_TEXT
};

EventTypeNames::EventTypeNames()
{
    for (unsigned i = 0; i < count; ++i)
        m_names[i] = InternedString(eventTypeTexts[i]);
}

EventTypeNames::~EventTypeNames()
{
    for (unsigned i = count; i--;)
        m_names[i] = nullInterned;
}

const EventTypeNames& eventTypeNames()
{
    return *processGlobalData()->eventTypeNames;
}

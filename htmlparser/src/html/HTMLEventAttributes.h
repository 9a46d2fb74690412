// The attributes whose value HTMLElement turns into an attribute event listener, with the event
// type each one listens for.
#pragma once

#include "dom/EventTypeNames.h"
#include "html/HTMLNames.h"

struct HTMLEventAttribute {
    HTMLNames::AttrIndex attribute;
    EventTypeNames::Index eventType;
};

constexpr unsigned htmlEventAttributeCount = 36;
extern const HTMLEventAttribute htmlEventAttributes[htmlEventAttributeCount];

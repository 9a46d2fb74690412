/*
 * Keeps one maker function for the whole process; installing another replaces it, and null removes
 * it.
 */
#include "dom/AttributeListenerMaker.h"

namespace {
AttributeListenerMaker::Maker installed = nullptr;
}

void AttributeListenerMaker::install(Maker maker) { installed = maker; }

EventListener* AttributeListenerMaker::create(Element* element, Attribute* attribute)
{
    return installed ? installed(element, attribute) : nullptr;
}

/*
 * Keeps a node's event listeners in its rare data, so a node without listeners needs no list. At
 * most one attribute listener per event type is kept through setAttributeEventListener, beside any
 * number of others. Reading an attribute listener may create it: when none is registered, the
 * element's "on" attribute is turned into one and the list is searched again.
 */
#include "dom/Attribute.h"
#include "dom/AttributeListenerMaker.h"
#include "dom/Element.h"
#include "dom/ListenerRegistration.h"
#include "dom/Node.h"
#include "dom/NodeRareData.h"

const ListenerList& Node::eventListeners() const
{
    // One empty list, made on first use and never freed, lets callers iterate without a null test.
    static const ListenerList* const noListeners = new ListenerList;
    NodeRareData* data = rareData();
    return data && data->eventListeners() ? *data->eventListeners() : *noListeners;
}

void Node::addEventListener(const InternedString& eventType, EventListener* listener, bool useCapture)
{
    // Made first: counting it may collect garbage, which must not find the list half changed.
    ListenerRegistration* registration = ListenerRegistration::create(eventType, listener, useCapture);
    ListenerList* list;
    try {
        list = &ensureRareData()->ensureEventListeners();
    } catch (...) {
        // The list could not be made, so nothing will take the registration and its reference is
        // dropped here.
        registration->deref();
        throw;
    }
    list->append(registration);
}

// Interned strings with equal text share one impl, so comparing pointers is enough. Gives the
// first match, or -1.
static int attributeListenerIndex(const ListenerList& list, const InternedString& eventType)
{
    for (unsigned i = 0; i < list.size(); ++i) {
        ListenerRegistration* registration = list.at(i);
        if (registration->eventType().impl() == eventType.impl() && registration->listener()->isAttribute())
            return i;
    }
    return -1;
}

void Node::removeAttributeEventListener(const InternedString& eventType)
{
    NodeRareData* data = rareData();
    if (!data || !data->eventListeners())
        return;
    int index = attributeListenerIndex(*data->eventListeners(), eventType);
    if (index >= 0)
        data->eventListeners()->removeAt(index);
}

// The old listener is removed first, so the new one goes to the end of the list. A null listener
// just removes.
void Node::setAttributeEventListener(const InternedString& eventType, EventListener* listener)
{
    removeAttributeEventListener(eventType);
    if (listener)
        addEventListener(eventType, listener, false);
}

EventListener* Node::getAttributeEventListener(const InternedString& eventType, AttributeListenerSource source)
{
    auto find = [&]() -> EventListener* {
        const ListenerList& list = eventListeners();
        int index = attributeListenerIndex(list, eventType);
        return index >= 0 ? list.at(index)->listener() : nullptr;
    };
    if (EventListener* listener = find())
        return listener;
    if (!isHTMLElement())
        return nullptr;
    Element* element = static_cast<Element*>(this);
    // For the type "click" the attribute looked up is "onclick". A missing or empty value makes no
    // listener.
    InternedString attributeName = InternedString(String("on") + eventType);
    String value = element->getAttribute(attributeName);
    if (value.isEmpty())
        return nullptr;
    CountedPtr<Attribute> attribute = adoptRef(MappedAttribute::create(attributeName, InternedString(value)));
    if (source == AttributeListenerSource::anyOnAttribute)
        setAttributeEventListener(eventType, AttributeListenerMaker::create(element, attribute.get()));
    else
        element->parseMappedAttribute(attribute.get());
    // Searched again rather than assumed, since attribute parsing may not know this event and then
    // registers nothing.
    return find();
}

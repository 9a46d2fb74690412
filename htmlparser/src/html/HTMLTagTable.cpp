/*
 * Answers lookups from two maps that are filled together on first use. Both lookups call build(),
 * which returns at once while the maps stand. Destruction resets the pointer, so a later lookup
 * builds them again instead of reading freed memory.
 */
#include "html/HTMLTagTable.h"

#include "dom/PointerHashMap.h"
#include "html/HTMLEventAttributes.h"
#include "platform/StaticDestructors.h"

namespace {

struct Maps {
    PointerHashMap<StringData, const HTMLTagRow*> rowsByLocalName;
    PointerHashMap<QualifiedName::Record, int> eventTypesByAttribute;  // event type index + 1
};

Maps* maps;

void destroyMaps(void* object)
{
    delete static_cast<Maps*>(object);
    maps = nullptr;
}

}  // namespace

namespace HTMLTagTable {

void build()
{
    if (maps)
        return;
    maps = new Maps;
    registerStaticDestructor(maps, destroyMaps);
    for (unsigned i = 0; i < HTMLNames::tagCount; ++i)
        maps->rowsByLocalName.set(HTMLNames::tagNames[i]->localName().impl(), &htmlTagRows[i]);
    // Index 0 is stored as 1, which keeps it apart from the 0 that stands for an absent attribute;
    // eventTypeOf() takes the 1 off again.
    for (const HTMLEventAttribute& event : htmlEventAttributes)
        maps->eventTypesByAttribute.set(HTMLNames::attrNames[event.attribute]->record(), event.eventType + 1);
}

const HTMLTagRow* rowOf(const InternedString& localName)
{
    build();
    return maps->rowsByLocalName.get(localName.impl());
}

const InternedString* eventTypeOf(const QualifiedName& attribute)
{
    build();
    int eventType = maps->eventTypesByAttribute.get(attribute.record());
    return eventType ? &eventTypeNames().at(eventType - 1) : nullptr;
}

}  // namespace HTMLTagTable

#include "dom/CarriedNames.h"

#include "dom/Element.h"
#include "html/HTMLNames.h"

CarriedNames::Values CarriedNames::valuesOf(Element* element)
{
    Values result;
    unsigned count = 0;
    for (const InternedString* value : { &element->getAttributeQName(HTMLNames::idAttr()), &element->idValue(),
                                         &element->getAttributeQName(HTMLNames::nameAttr()) }) {
        if (value->isNull())
            continue;
        bool seen = false;
        for (unsigned i = 0; i < count; ++i)
            seen = seen || result.values[i] == *value;
        if (!seen)
            result.values[count++] = *value;
    }
    return result;
}

void CarriedNames::count(const InternedString& value)
{
    if (value.isNull())
        return;
    StringData* key = value.impl();
    if (Entry* entry = m_entries.get(key)) {
        ++entry->carriers;
        return;
    }
    auto* entry = new Entry;
    entry->carriers = 1;
    if (!m_entries.set(key, entry)) {
        delete entry;
        m_lostCount = true;
        return;
    }
    key->ref();
}

void CarriedNames::uncount(const InternedString& value)
{
    if (value.isNull())
        return;
    StringData* key = value.impl();
    Entry* entry = m_entries.get(key);
    if (!entry || --entry->carriers)
        return;
    m_entries.remove(key);
    delete entry;
    key->deref();
}

// The new values are counted before the old ones are dropped, so a value the element keeps never
// loses its records on the way.
void CarriedNames::update(Element* element)
{
    Values* before = m_elements.get(element);
    Values now = valuesOf(element);
    if (!before && now.values[0].isNull())
        return;
    for (const InternedString& value : now.values)
        count(value);
    if (before) {
        for (const InternedString& value : before->values)
            uncount(value);
    }
    if (now.values[0].isNull()) {
        m_elements.remove(element);
        delete before;
        return;
    }
    if (before) {
        *before = now;
        return;
    }
    auto* kept = new Values(now);
    if (m_elements.set(element, kept))
        return;
    delete kept;
    m_lostCount = true;
}

void CarriedNames::forget(Element* element)
{
    if (!m_elements.size())
        return;
    Values* before = m_elements.get(element);
    if (!before)
        return;
    m_elements.remove(element);
    for (const InternedString& value : before->values)
        uncount(value);
    delete before;
}

bool CarriedNames::mayBeCarried(const InternedString& value) const
{
    return m_lostCount || (!value.isNull() && m_entries.contains(value.impl()));
}

SharedCollectionState* CarriedNames::record(RecordKind kind, const InternedString& value)
{
    Entry* entry = value.isNull() ? nullptr : m_entries.get(value.impl());
    if (!entry)
        return nullptr;
    CountedPtr<SharedCollectionState>& record = entry->records[kind];
    if (!record)
        record = adoptRef(new SharedCollectionState);
    return record.get();
}

void CarriedNames::resetRecords()
{
    m_entries.forEach([](StringData*, Entry* entry) {
        for (CountedPtr<SharedCollectionState>& record : entry->records) {
            if (record)
                record->reset();
        }
    });
}

void CarriedNames::clear()
{
    m_entries.forEach([](StringData* key, Entry* entry) {
        delete entry;
        key->deref();
    });
    m_entries.clear();
    m_elements.forEach([](Element*, Values* values) { delete values; });
    m_elements.clear();
}

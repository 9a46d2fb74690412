/*
 * Counts how many elements carry each id or name string, and keeps collection records for strings
 * that are carried. update and forget compare an element with the values remembered for it in
 * m_elements, and count and uncount adjust the totals. A counted string is held by one reference,
 * however many elements carry it. When a count is lost for want of room, mayBeCarried answers true
 * for any value from then on.
 */
#include "dom/CarriedNames.h"

#include "dom/Element.h"
#include "html/HTMLNames.h"

CarriedNames::Values CarriedNames::valuesOf(Element* element)
{
    // Distinct values are packed from the front, so a null first slot means the element carries
    // none; update and forget rely on this. An element with id "a" and name "a" gives one entry
    // and is counted once.
    Values result {};
    unsigned count = 0;
    for (const InternedString* value : { &element->getAttributeQName(HTMLNames::idAttr()), &element->idValue(),
                                         &element->getAttributeQName(HTMLNames::nameAttr()) }) {
        StringData* body = value->impl();
        if (!body)
            continue;
        bool seen = false;
        for (unsigned i = 0; i < count; ++i)
            seen = seen || result.values[i] == body;
        if (!seen)
            result.values[count++] = body;
    }
    return result;
}

void CarriedNames::count(StringData* value)
{
    if (unsigned carriers = m_carriers.get(value)) {
        m_carriers.set(value, carriers + 1);
        return;
    }
    if (!m_carriers.set(value, 1)) {
        m_lostCount = true;
        return;
    }
    // Taken only after the string is stored, to be released by uncount or clear.
    value->ref();
}

void CarriedNames::uncount(StringData* value)
{
    const unsigned carriers = m_carriers.get(value);
    if (carriers > 1) {
        m_carriers.set(value, carriers - 1);
        return;
    }
    // Happens when the string could not be stored in count; no reference was taken, so none is
    // released.
    if (!carriers)
        return;
    m_carriers.remove(value);
    if (Records* records = m_records.get(value)) {
        m_records.remove(value);
        delete records;
    }
    // Comes last because it may free the string, whose address is the key in both maps.
    value->deref();
}

static bool holds(const StringData* const (&values)[3], const StringData* value)
{
    for (const StringData* held : values) {
        if (held == value)
            return true;
    }
    return false;
}

// Only the values that came or went change their counts; a new value is counted before an old
// one is dropped, so a value the element keeps never loses its records on the way.
void CarriedNames::update(Element* element)
{
    const Values before = m_elements.get(element);
    const Values now = valuesOf(element);
    if (!before.values[0] && !now.values[0])
        return;
    bool changed = false;
    for (StringData* value : now.values) {
        if (value && !holds(before.values, value)) {
            count(value);
            changed = true;
        }
    }
    for (StringData* value : before.values) {
        if (value && !holds(now.values, value)) {
            uncount(value);
            changed = true;
        }
    }
    if (!changed)
        return;
    if (!now.values[0]) {
        m_elements.remove(element);
        return;
    }
    // Counts that m_elements does not remember could never be taken back, so they are undone at
    // once and any older entry for the element is removed.
    if (!m_elements.set(element, now)) {
        for (StringData* value : now.values) {
            if (value)
                uncount(value);
        }
        m_elements.remove(element);
        m_lostCount = true;
    }
}

void CarriedNames::forget(Element* element)
{
    if (!m_elements.size())
        return;
    const Values before = m_elements.get(element);
    if (!before.values[0])
        return;
    m_elements.remove(element);
    for (StringData* value : before.values) {
        if (value)
            uncount(value);
    }
}

bool CarriedNames::mayBeCarried(const InternedString& value) const
{
    // False is certain; true may be a false alarm once a count was lost.
    return m_lostCount || (!value.isNull() && m_carriers.contains(value.impl()));
}

SharedCollectionState* CarriedNames::record(RecordKind kind, const InternedString& value)
{
    StringData* key = value.impl();
    // Refusing strings that nobody carries means that uncount, at the last carrier, also removes
    // the records.
    if (!key || !m_carriers.contains(key))
        return nullptr;
    Records* records = m_records.get(key);
    if (!records) {
        records = new Records;
        if (!m_records.set(key, records)) {
            delete records;
            return nullptr;
        }
    }
    CountedPtr<SharedCollectionState>& record = records->kinds[kind];
    if (!record)
        record = adoptRef(new SharedCollectionState);
    // The table keeps its own reference; without another one the pointer is good until the last
    // carrier goes or the table is cleared.
    return record.get();
}

void CarriedNames::resetRecords()
{
    m_records.forEach([](StringData*, Records* records) {
        for (CountedPtr<SharedCollectionState>& record : records->kinds) {
            if (record)
                record->reset();
        }
    });
}

void CarriedNames::abandon()
{
    clear();
    // The emptied counts no longer describe the elements, so the flag must keep mayBeCarried from
    // answering false.
    m_lostCount = true;
}

void CarriedNames::clear()
{
    m_records.forEach([](StringData*, Records* records) { delete records; });
    m_records.clear();
    // Releases the one reference count took for each string, before the keys are dropped.
    m_carriers.forEach([](StringData* value, unsigned) { value->deref(); });
    m_carriers.clear();
    m_elements.clear();
}

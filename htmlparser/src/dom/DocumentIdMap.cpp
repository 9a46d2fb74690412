/*
 * Keeps, for an id, at most one mapped element plus a count of the other elements that carry it.
 * add() and remove() keep entry and count in step, and resolveDuplicate() moves one element from
 * the count to the entry. The four private helpers pair the key references: one for an entry, one
 * for a count.
 */
#include "dom/DocumentIdMap.h"

void DocumentIdMap::setElement(StringData* id, Element* element)
{
    if (!m_elements.contains(id)) {
        if (!m_elements.set(id, element))
            return;
        // Taken only for a newly stored key; replacing the element of a known key adds no
        // reference.
        id->ref();
        return;
    }
    m_elements.set(id, element);
}

void DocumentIdMap::removeElement(StringData* id)
{
    if (!m_elements.contains(id))
        return;
    // The key leaves the table before its reference goes, since deref() may free it.
    m_elements.remove(id);
    id->deref();
}

void DocumentIdMap::addDuplicates(StringData* id, unsigned count)
{
    unsigned current = m_duplicates.get(id);
    if (!m_duplicates.set(id, current + count))
        return;
    if (!current)
        id->ref();
}

void DocumentIdMap::removeDuplicate(StringData* id)
{
    unsigned current = m_duplicates.get(id);
    if (!current)
        return;
    if (current > 1) {
        m_duplicates.set(id, current - 1);
        return;
    }
    m_duplicates.remove(id);
    id->deref();
}

void DocumentIdMap::add(const InternedString& id, Element* element)
{
    StringData* key = id.impl();
    if (m_duplicates.contains(key)) {
        bool hadEntry = m_elements.contains(key);
        removeElement(key);
        // An entry dropped here joins the count with the new element: one mapped and two counted
        // become 2 + 2 = 4.
        addDuplicates(key, hadEntry ? 2 : 1);
        return;
    }
    if (m_elements.contains(key)) {
        removeElement(key);
        addDuplicates(key, 2);
        return;
    }
    setElement(key, element);
}

void DocumentIdMap::remove(const InternedString& id, Element* element)
{
    StringData* key = id.impl();
    if (m_elements.contains(key) && m_elements.get(key) == element)
        removeElement(key);
    else
        removeDuplicate(key);
}

void DocumentIdMap::resolveDuplicate(const InternedString& id, Element* element)
{
    // One element leaves the count as it becomes the entry, so the total stays the same.
    removeDuplicate(id.impl());
    setElement(id.impl(), element);
}

void DocumentIdMap::removeIfMapped(const InternedString& id, Element* element)
{
    if (m_elements.contains(id.impl()) && m_elements.get(id.impl()) == element)
        removeElement(id.impl());
}

void DocumentIdMap::clear()
{
    m_elements.forEach([](StringData* id, Element*) { id->deref(); });
    m_elements.clear();
    m_duplicates.forEach([](StringData* id, unsigned) { id->deref(); });
    m_duplicates.clear();
}

// A document's map from ids to elements: the element of an id while it is the one known, and a
// count of the elements with that id that the map does not hold.
#pragma once

#include "dom/PointerHashMap.h"
#include "platform/InternedString.h"

class Element;

class DocumentIdMap {
public:
    DocumentIdMap() = default;
    DocumentIdMap(const DocumentIdMap&) = delete;
    DocumentIdMap& operator=(const DocumentIdMap&) = delete;
    ~DocumentIdMap() { clear(); }

    void add(const InternedString& id, Element*);
    void remove(const InternedString& id, Element*);
    Element* element(const InternedString& id) const { return m_elements.get(id.impl()); }
    bool isDuplicate(const InternedString& id) const { return m_duplicates.contains(id.impl()); }
    // After a walk found the first element of a shared id: the map holds it from now on.
    void resolveDuplicate(const InternedString& id, Element*);
    // Drops the entry of the id when it still names this element.
    void removeIfMapped(const InternedString& id, Element*);
    void clear();

private:
    void setElement(StringData* id, Element*);
    void removeElement(StringData* id);
    void addDuplicates(StringData* id, unsigned count);
    void removeDuplicate(StringData* id);

    // Keys hold a reference on their id bodies.
    PointerHashMap<StringData, Element*> m_elements;
    PointerHashMap<StringData, unsigned> m_duplicates;
};

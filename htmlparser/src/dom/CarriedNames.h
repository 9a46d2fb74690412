// The ids and names that the elements of one document carry: for each value, the number of
// elements that carry it as their id, as their id as the attribute map keeps it (lower-cased in
// quirks mode) or as their name, wherever the element is (in the tree, outside it, or not placed
// yet). A value that no element carries names nothing, so a named lookup of it ends at once.
// The shared records of the window's and the document's named items live under the value they
// are for and go with its last carrier: lookups of any number of names keep no more records than
// the document's elements carry names.
#pragma once

#include "dom/CollectionState.h"
#include "dom/PointerHashMap.h"
#include "platform/CountedPtr.h"
#include "platform/InternedString.h"

class Element;

class CarriedNames {
public:
    // The two kinds of shared named-item records.
    enum RecordKind { WindowItems = 0, DocumentItems = 1 };

    CarriedNames() = default;
    CarriedNames(const CarriedNames&) = delete;
    CarriedNames& operator=(const CarriedNames&) = delete;
    ~CarriedNames() { clear(); }

    // Counts the element's values afresh; after any change of its id or name.
    void update(Element*);
    // Stops counting the element's values: it is destroyed or belongs to another document now.
    void forget(Element*);
    // False only when no element carries the value; true for any value once a count was lost to a
    // full heap.
    bool mayBeCarried(const InternedString&) const;
    // The shared record of the kind under a carried value, made on first use; null for a value no
    // element carries.
    SharedCollectionState* record(RecordKind, const InternedString&);
    // Empties every record, before the elements they may name go.
    void resetRecords();
    // Stops counting, for a document whose tree goes: every value may be carried from now on.
    void abandon();
    void clear();

private:
    // The distinct values an element is counted under, the empty value among them, null past the
    // last; their counts keep the bodies alive.
    struct Values {
        StringData* values[3];
    };
    struct Records {
        CountedPtr<SharedCollectionState> kinds[2];
    };
    static Values valuesOf(Element*);
    void count(StringData*);
    void uncount(StringData*);

    PointerHashMap<StringData, unsigned> m_carriers;  // keys hold a reference on their bodies
    PointerHashMap<StringData, Records*> m_records;   // under carried values only
    PointerHashMap<Element, Values> m_elements;
    bool m_lostCount = false;
};

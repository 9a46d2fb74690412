// The cache of one collection walk: valid for one collection version of one document, it keeps the
// element last reached by index with its position, the length, the element last reached by a
// named search with its position, and the elements by "id" and by "name" value with their
// positions. Element pointers are not counted: every removal raises the version, so a valid
// record never names a freed element. The name caches grow with the elements a walk meets and
// count in the native memory budget.
#pragma once

#include <cstdint>

#include "dom/OpenHashTable.h"
#include "platform/CountedContainers.h"
#include "platform/RefCounted.h"
#include "platform/StringData.h"

class Document;
class Element;

class CollectionState {
public:
    // An element of the collection with its index in it.
    struct Placed {
        Element* element;
        unsigned position;
    };
    using Run = CountedVector<Placed>;
    // The elements under each name in collection order; each key keeps a reference on the name's
    // body.
    class ElementsByName {
    public:
        ElementsByName() = default;
        ElementsByName(const ElementsByName&) = delete;
        ElementsByName& operator=(const ElementsByName&) = delete;
        ~ElementsByName() { clear(); }

        // Null for a name without elements.
        const Run* find(StringData* name) const;
        void append(StringData* name, Placed);
        void clear();

    private:
        struct NameHash {
            size_t operator()(const StringData* name) const { return HashPolicy::pointerHash(name); }
        };
        CountedHashMap<StringData*, Run, NameHash> m_runs;
    };

    CollectionState() = default;
    CollectionState(const CollectionState&) = delete;
    CollectionState& operator=(const CollectionState&) = delete;

    // Empties the record; the caller stores the version and document it is valid for.
    void reset();
    bool isValidFor(const Document* document, uint64_t version) const
    {
        return m_document == document && m_version == version;
    }
    void setValidFor(const Document* document, uint64_t version)
    {
        m_document = document;
        m_version = version;
    }

    Element* current = nullptr;
    unsigned position = 0;
    Element* namedCurrent = nullptr;
    unsigned namedPosition = 0;
    unsigned length = 0;
    bool hasLength = false;
    bool hasNameCaches = false;
    ElementsByName idCache;
    ElementsByName nameCache;

    // Empties the name caches, without the rest of the record.
    void clearNameCaches();

private:

    const Document* m_document = nullptr;
    uint64_t m_version = 0;
};

// A record shared by the collections of one kind and name, kept by its owner and each of them.
class SharedCollectionState : public CollectionState, public RefCounted<SharedCollectionState> {
};

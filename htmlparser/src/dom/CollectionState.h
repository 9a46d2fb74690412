// The cache of one collection walk: valid for one collection version of one document, it keeps the
// element last reached by index with its position, the length, the element last reached by a
// named search with its position, and the elements by "id" and by "name" value with their
// positions. Element pointers are not counted: every removal raises the version, so a valid
// record never names a freed element.
#pragma once

#include <cstdint>
#include <vector>

#include "dom/PointerHashMap.h"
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
    using ElementsByName = PointerHashMap<StringData, std::vector<Placed>*>;

    CollectionState() = default;
    CollectionState(const CollectionState&) = delete;
    CollectionState& operator=(const CollectionState&) = delete;
    ~CollectionState() { clearNameCaches(); }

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

    // Appends the element under the name; the key keeps a reference on the name's body.
    static void addToCache(ElementsByName&, StringData* name, Placed);

private:
    void clearNameCaches();

    const Document* m_document = nullptr;
    uint64_t m_version = 0;
};

// A record shared by the collections of one kind and name, kept by its owner and each of them.
class SharedCollectionState : public CollectionState, public RefCounted<SharedCollectionState> {
};

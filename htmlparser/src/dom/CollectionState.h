// The cache of one collection walk: valid for one DOM tree version of one document, it keeps the
// element last reached by index with its position, the length, the element last reached by a
// named search, and the elements by "id" and by "name" value. Element pointers are not counted:
// every removal raises the version, so a valid record never names a freed element.
#pragma once

#include <vector>

#include "dom/PointerHashMap.h"
#include "platform/StringData.h"

class Document;
class Element;

class CollectionState {
public:
    using ElementsByName = PointerHashMap<StringData, std::vector<Element*>*>;

    CollectionState() = default;
    CollectionState(const CollectionState&) = delete;
    CollectionState& operator=(const CollectionState&) = delete;
    ~CollectionState() { clearNameCaches(); }

    // Empties the record; the caller stores the version and document it is valid for.
    void reset();
    bool isValidFor(const Document* document, int version) const
    {
        return m_document == document && m_version == version;
    }
    void setValidFor(const Document* document, int version)
    {
        m_document = document;
        m_version = version;
    }

    Element* current = nullptr;
    unsigned position = 0;
    Element* namedCurrent = nullptr;
    unsigned length = 0;
    bool hasLength = false;
    bool hasNameCaches = false;
    ElementsByName idCache;
    ElementsByName nameCache;

    // Appends the element under the name; the key keeps a reference on the name's body.
    static void addToCache(ElementsByName&, StringData* name, Element*);

private:
    void clearNameCaches();

    const Document* m_document = nullptr;
    int m_version = 0;
};

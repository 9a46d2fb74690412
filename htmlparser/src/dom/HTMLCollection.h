// A live, ordered view of the elements below a base node that pass the test of the collection's
// type. The walk is cached in a CollectionState: the document's shared record for its own
// collections of types 0 to 9, a name record for the named items, the form's record, or one of
// the collection's own. Once a version's walk has counted the collection, indexes past its end
// answer at once; named searches answer from the id and name caches, and a name that no element
// of the document carries, at once.
#pragma once

#include <vector>

#include "dom/CollectionState.h"
#include "platform/CountedPtr.h"
#include "platform/InternedString.h"
#include "platform/RefCounted.h"
#include "platform/WorkInterruption.h"

class Element;
class Node;

class HTMLCollection : public RefCounted<HTMLCollection> {
public:
    enum Type {
        DocImages = 0,
        DocApplets = 1,
        DocEmbeds = 2,
        DocObjects = 3,
        DocForms = 4,
        DocLinks = 5,
        DocAnchors = 6,
        DocScripts = 7,
        DocAll = 8,
        NodeChildren = 9,
        WindowNamedItems = 10,
        DocumentNamedItems = 11,
        TableTBodies = 12,
        TSectionRows = 13,
        TRCells = 14,
        SelectOptions = 15,
        MapAreas = 16,
        FormElements = 17,
    };
    // The number of types whose document-based collections share the document's records.
    static const int documentCacheTypeCount = 10;

    static CountedPtr<HTMLCollection> create(Node* base, Type);
    virtual ~HTMLCollection();

    virtual Element* item(unsigned index);
    virtual Element* advance();
    virtual Element* namedItem(const InternedString& name);
    virtual Element* advanceNamed(const InternedString& name);

    Element* firstItem() { return item(0); }
    unsigned length();
    // Every element with the name as its id, then every one with it as its name.
    void namedItems(const InternedString& name, std::vector<Element*>& result);

    Node* base() const { return m_base.get(); }
    Type type() const { return m_type; }

protected:
    // A null record makes the collection keep one of its own on first use.
    HTMLCollection(Node* base, Type, CollectionState* sharedState);

    // The first match after `previous` in the type's walk (from the start for null).
    virtual Element* nextMatch(Element* previous);
    virtual unsigned countItems();
    // Fills the id and name caches and the length in one walk.
    virtual void fillNameCaches();

    // Brings the record up to the base document's collection version and answers it.
    CollectionState& refreshCache();

    // Asked at each node a walk visits: true once the running script's termination was requested.
    // The walk then ends as though it ran out, and the record keeps nothing of it.
    bool walkStops() { return m_walkStopped = m_walk.stop(); }

private:
    // Each walk (an index, a step, a count, the name caches) asks afresh.
    void startWalk();
    // After a walk: true when it stopped, with the record emptied.
    bool droppedStoppedWalk(CollectionState&);

    bool walksChildrenOnly() const;
    bool typeAccepts(Element*) const;
    bool takesPartInNamePass(Element*) const;
    const CollectionState::Placed* nextNamed(CollectionState&, const InternedString& name, bool idPass);

    bool m_idsDone = false;
    WorkInterruption::Poll m_walk;
    bool m_walkStopped = false;
    CountedPtr<Node> m_base;
    Type m_type;
    CollectionState* m_state;
    bool m_ownsState;
};

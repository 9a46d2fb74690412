/*
 * Finds the elements below a base node that pass a type's test, by walking the tree on demand and
 * remembering the outcome in a CollectionState. Public reads go through refreshCache, which
 * empties a record made for another collection version, and then walk only for what the record
 * lacks. Indexed reads and steps share one place in the record; named searches keep another and
 * answer from two caches that a single walk fills. A walk cut short by a requested termination
 * empties the record, so its partial results never pass for complete ones.
 */
#include "dom/HTMLCollection.h"

#include <algorithm>

#include "dom/CollectionState.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "dom/NamedNodeMap.h"
#include "html/HTMLNames.h"

CountedPtr<HTMLCollection> HTMLCollection::create(Node* base, Type type)
{
    // Only a collection based on the document itself, of types 0 to 9, gets the document's record;
    // one of type 14, or one based on an element, starts with null and makes its own on first use.
    CollectionState* shared = nullptr;
    if (base->nodeType() == Node::DOCUMENT_NODE && type < documentCacheTypeCount)
        shared = static_cast<Document*>(base)->collectionCache(type);
    return adoptRef(new HTMLCollection(base, type, shared));
}

HTMLCollection::HTMLCollection(Node* base, Type type, CollectionState* sharedState)
    : m_base(base)
    , m_type(type)
    , m_state(sharedState)
    , m_ownsState(false)
{
}

HTMLCollection::~HTMLCollection()
{
    if (m_ownsState)
        delete m_state;
}

void HTMLCollection::startWalk()
{
    m_walk = WorkInterruption::Poll();
    m_walkStopped = false;
}

bool HTMLCollection::droppedStoppedWalk(CollectionState& state)
{
    if (!m_walkStopped)
        return false;
    // The walk answered null as though it had reached the end, so a place or length taken from it
    // would be false. The record may also hold a first match that item stored before the walk was
    // over.
    state.reset();
    return true;
}

CollectionState& HTMLCollection::refreshCache()
{
    Document* document = m_base->document();
    uint64_t version = document->collectionVersion();
    if (!m_state) {
        m_state = new CollectionState;
        m_ownsState = true;
        m_state->setValidFor(document, version);
    } else if (!m_state->isValidFor(document, version)) {
        // A stale record is emptied before it gets the new version; otherwise its element pointers
        // from the older tree would pass as current.
        m_state->reset();
        m_state->setValidFor(document, version);
    }
    return *m_state;
}

static bool hasLocalName(Element* element, const QualifiedName& name)
{
    // The namespace and prefix take no part: an element of another namespace with the same local
    // name counts too.
    return element->localName() == name.localName();
}

static bool hasAttributeItem(Element* element, const QualifiedName& name)
{
    NamedNodeMap* map = element->attributeMap(true);
    return map && map->getAttributeItem(name);
}

bool HTMLCollection::typeAccepts(Element* element) const
{
    switch (m_type) {
    case DocImages:
        return hasLocalName(element, HTMLNames::imgTag());
    case DocApplets:
        return hasLocalName(element, HTMLNames::appletTag()) || hasLocalName(element, HTMLNames::objectTag());
    case DocEmbeds:
        return hasLocalName(element, HTMLNames::embedTag());
    case DocObjects:
        return hasLocalName(element, HTMLNames::objectTag());
    case DocForms:
        return hasLocalName(element, HTMLNames::formTag());
    case DocLinks:
        return (hasLocalName(element, HTMLNames::aTag()) || hasLocalName(element, HTMLNames::areaTag()))
            && hasAttributeItem(element, HTMLNames::hrefAttr());
    case DocAnchors:
        return hasLocalName(element, HTMLNames::aTag()) && hasAttributeItem(element, HTMLNames::nameAttr());
    case DocScripts:
        return hasLocalName(element, HTMLNames::scriptTag());
    case DocAll:
    case NodeChildren:
        return true;
    case TableTBodies:
        return hasLocalName(element, HTMLNames::tbodyTag());
    case TSectionRows:
        return hasLocalName(element, HTMLNames::trTag());
    case TRCells:
        return hasLocalName(element, HTMLNames::tdTag()) || hasLocalName(element, HTMLNames::thTag());
    case SelectOptions:
        return hasLocalName(element, HTMLNames::optionTag());
    case MapAreas:
        return hasLocalName(element, HTMLNames::areaTag());
    case WindowNamedItems:
    case DocumentNamedItems:
    case FormElements:
        return false;
    }
    return false;
}

bool HTMLCollection::walksChildrenOnly() const
{
    // These types look at direct children alone, so the rows of a table nested in a cell are not
    // counted among the outer section's rows.
    return m_type == NodeChildren || m_type == TableTBodies || m_type == TSectionRows || m_type == TRCells;
}

Element* HTMLCollection::nextMatch(Element* previous)
{
    if (m_type == FormElements)
        return nullptr;
    bool childrenOnly = walksChildrenOnly();
    Node* base = m_base.get();
    auto step = [&](Node* node) { return childrenOnly ? node->nextSibling() : node->traverseNextNode(base); };
    // The walk begins after previous, which must lie below the base (directly below it for the
    // sibling step); the base itself is not tested.
    for (Node* node = previous ? step(previous) : base->firstChild(); node; node = step(node)) {
        if (walkStops())
            return nullptr;
        if (node->isElementNode() && typeAccepts(static_cast<Element*>(node)))
            return static_cast<Element*>(node);
    }
    return nullptr;
}

Element* HTMLCollection::item(unsigned index)
{
    CollectionState& state = refreshCache();
    if (state.current && state.position == index)
        return state.current;
    if (state.hasLength && index >= state.length)
        return nullptr;
    startWalk();
    // The walk only goes forwards: with the place at 4, index 6 takes two steps from there, while
    // index 2 starts over at the first match and takes two.
    if (!state.current || index < state.position) {
        state.current = nextMatch(nullptr);
        state.position = 0;
    }
    Element* element = state.current;
    unsigned position = state.position;
    while (element && position < index) {
        element = nextMatch(element);
        ++position;
    }
    if (droppedStoppedWalk(state))
        return nullptr;
    // With three matches and a fresh record, index 5 steps to null at position 3, so the length
    // becomes 3 and the place is cleared.
    state.current = element;
    state.position = element ? index : 0;
    // A walk that ran out has counted the collection: later indexes past it answer at once.
    if (!element) {
        state.length = position;
        state.hasLength = true;
    }
    return element;
}

// A step past the end answers null; the next one starts again at the first element.
Element* HTMLCollection::advance()
{
    // The place is the record's, so an item call, even through another collection on the same
    // record, moves where this goes on.
    CollectionState& state = refreshCache();
    Element* previous = state.current;
    startWalk();
    Element* next = nextMatch(previous);
    if (droppedStoppedWalk(state))
        return nullptr;
    state.current = next;
    state.position = previous && state.current ? state.position + 1 : 0;
    return state.current;
}

unsigned HTMLCollection::countItems()
{
    unsigned count = 0;
    for (Element* element = nextMatch(nullptr); element; element = nextMatch(element))
        ++count;
    return count;
}

unsigned HTMLCollection::length()
{
    CollectionState& state = refreshCache();
    if (!state.hasLength) {
        // Counting leaves the current place alone. A stopped count is returned as far as it got
        // but not stored, so the next call counts again.
        startWalk();
        const unsigned count = countItems();
        if (droppedStoppedWalk(state))
            return count;
        state.length = count;
        state.hasLength = true;
    }
    return state.length;
}

bool HTMLCollection::takesPartInNamePass(Element* element) const
{
    // In DocAll a name counts for these seven kinds of element alone; a div is found there by its
    // id but not by its name.
    if (m_type != DocAll)
        return true;
    static const QualifiedName& (*const tags[])() = {
        HTMLNames::imgTag, HTMLNames::formTag, HTMLNames::appletTag, HTMLNames::objectTag,
        HTMLNames::embedTag, HTMLNames::inputTag, HTMLNames::selectTag,
    };
    for (auto tag : tags) {
        if (hasLocalName(element, tag()))
            return true;
    }
    return false;
}

// The first element of the cached run that lies after the position (from the start for none).
static const CollectionState::Placed* firstAfter(const CollectionState::Run* run, bool fromStart,
                                                 unsigned position)
{
    if (!run || run->empty())
        return nullptr;
    if (fromStart)
        return &run->front();
    // Runs are in rising position because the fill appends in walk order. For positions 2, 5 and
    // 9, a place at 5 gives 9 and a place at 9 gives null.
    auto after = std::upper_bound(run->begin(), run->end(), position,
                                  [](unsigned p, const CollectionState::Placed& placed) { return p < placed.position; });
    return after == run->end() ? nullptr : &*after;
}

// The first element of the pass under the name after the named place (from the first item when
// there is none): the id pass holds the elements whose id is the name, the name pass those found
// by their name alone. A name that no element carries is answered without a walk.
const CollectionState::Placed* HTMLCollection::nextNamed(CollectionState& state, const InternedString& name, bool idPass)
{
    if (!m_base->document()->mayCarryName(name))
        return nullptr;
    if (!state.hasNameCaches)
        fillNameCaches();
    return firstAfter((idPass ? state.idCache : state.nameCache).find(name.impl()), !state.namedCurrent,
                      state.namedPosition);
}

static Element* placeNamed(CollectionState& state, const CollectionState::Placed* found)
{
    // A miss clears the place, so the next search starts from the front of its run.
    state.namedCurrent = found ? found->element : nullptr;
    state.namedPosition = found ? found->position : 0;
    return state.namedCurrent;
}

// Named searches keep their own place, so indexed reads never see a named answer.
Element* HTMLCollection::namedItem(const InternedString& name)
{
    CollectionState& state = refreshCache();
    m_idsDone = false;
    state.namedCurrent = nullptr;
    if (name.isEmpty())
        return nullptr;
    const CollectionState::Placed* found = nextNamed(state, name, true);
    if (!found) {
        m_idsDone = true;
        found = nextNamed(state, name, false);
    }
    return placeNamed(state, found);
}

// Once the id pass is done, the name pass goes on from the named place, not from the first item.
Element* HTMLCollection::advanceNamed(const InternedString& name)
{
    CollectionState& state = refreshCache();
    if (name.isEmpty())
        return nullptr;
    if (!m_idsDone) {
        if (const CollectionState::Placed* found = nextNamed(state, name, true))
            return placeNamed(state, found);
        m_idsDone = true;
    }
    // With an id match at 4 and name matches at 2 and 6, namedItem gives 4 and this gives 6; the
    // next step gives null and clears the place, and the one after that gives 2.
    return placeNamed(state, nextNamed(state, name, false));
}

// One walk fills both caches and counts the collection on the way.
void HTMLCollection::fillNameCaches()
{
    CollectionState& state = *m_state;
    // A fill that an allocation failure cut short leaves part of its caches behind.
    state.clearNameCaches();
    unsigned position = 0;
    startWalk();
    // The position also rises for elements that are skipped, so it equals the index that item
    // would use, and its final value is the full length.
    for (Element* element = nextMatch(nullptr); element; element = nextMatch(element), ++position) {
        if (!element->isHTMLElement())
            continue;
        const InternedString& id = element->getAttributeQName(HTMLNames::idAttr());
        if (!id.isEmpty())
            state.idCache.append(id.impl(), { element, position });
        const InternedString& name = element->getAttributeQName(HTMLNames::nameAttr());
        // An element whose id and name are the same string goes in the id cache alone, so
        // namedItems lists it once; comparing pointers suffices as both are interned.
        if (!name.isEmpty() && name.impl() != id.impl() && takesPartInNamePass(element))
            state.nameCache.append(name.impl(), { element, position });
    }
    if (droppedStoppedWalk(state))
        return;
    state.length = position;
    state.hasLength = true;
    state.hasNameCaches = true;
}

void HTMLCollection::namedItems(const InternedString& name, std::vector<Element*>& result)
{
    if (name.isEmpty() || !m_base->document()->mayCarryName(name))
        return;
    CollectionState& state = refreshCache();
    if (!state.hasNameCaches)
        fillNameCaches();
    // Matches are appended to result, which is not cleared, and the named place stays where it
    // was.
    for (CollectionState::ElementsByName* cache : { &state.idCache, &state.nameCache }) {
        if (const CollectionState::Run* elements = cache->find(name.impl())) {
            for (const CollectionState::Placed& placed : *elements)
                result.push_back(placed.element);
        }
    }
}

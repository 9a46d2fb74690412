#include "dom/Document.h"
#include "dom/HTMLNameCollection.h"

CountedPtr<HTMLCollection> Document::collection(HTMLCollection::Type type)
{
    return HTMLCollection::create(this, type);
}

CountedPtr<HTMLCollection> Document::images() { return collection(HTMLCollection::DocImages); }
CountedPtr<HTMLCollection> Document::applets() { return collection(HTMLCollection::DocApplets); }
CountedPtr<HTMLCollection> Document::embeds() { return collection(HTMLCollection::DocEmbeds); }
CountedPtr<HTMLCollection> Document::forms() { return collection(HTMLCollection::DocForms); }
CountedPtr<HTMLCollection> Document::links() { return collection(HTMLCollection::DocLinks); }
CountedPtr<HTMLCollection> Document::anchors() { return collection(HTMLCollection::DocAnchors); }
CountedPtr<HTMLCollection> Document::scripts() { return collection(HTMLCollection::DocScripts); }
CountedPtr<HTMLCollection> Document::all() { return collection(HTMLCollection::DocAll); }

CountedPtr<HTMLCollection> Document::windowNamedItems(const String& name)
{
    return HTMLNameCollection::create(this, HTMLCollection::WindowNamedItems, name);
}

CountedPtr<HTMLCollection> Document::documentNamedItems(const String& name)
{
    return HTMLNameCollection::create(this, HTMLCollection::DocumentNamedItems, name);
}

CollectionState* Document::nameCollectionInfo(int type, const String& name)
{
    PointerHashMap<StringData, CollectionState*>& map = m_namedItemCaches[type - HTMLCollection::WindowNamedItems];
    InternedString key(name);
    if (CollectionState* state = map.get(key.impl()))
        return state;
    auto* state = new CollectionState;
    // Without room in the map the collection keeps a record of its own.
    if (!map.set(key.impl(), state)) {
        delete state;
        return nullptr;
    }
    key.impl()->ref();
    return state;
}

void Document::resetCollectionCaches()
{
    for (CollectionState& state : m_collectionCaches)
        state.reset();
    for (auto& map : m_namedItemCaches)
        map.forEach([](StringData*, CollectionState* state) { state->reset(); });
}

void Document::freeNamedItemCaches()
{
    for (auto& map : m_namedItemCaches) {
        map.forEach([](StringData* name, CollectionState* state) {
            delete state;
            name->deref();
        });
        map.clear();
    }
}

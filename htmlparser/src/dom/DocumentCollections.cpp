/*
 * Hands out a document's element collections and manages the collection state the document holds.
 * The getters without a name pass a type through collection(), which makes an HTMLCollection on
 * this document; the two named getters make an HTMLNameCollection that also carries the name. The
 * last two methods find the state record for a name and reset the cached state.
 */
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

// The choice is two-way: a type other than WindowNamedItems gets a DocumentItems record.
SharedCollectionState* Document::nameCollectionInfo(int type, const String& name)
{
    return m_carriedNames.record(type == HTMLCollection::WindowNamedItems ? CarriedNames::WindowItems
                                                                          : CarriedNames::DocumentItems,
                                 InternedString(name));
}

// Resets the fixed states and the records kept by name together, so that neither outlasts a change
// the other has dropped.
void Document::resetCollectionCaches()
{
    for (CollectionState& state : m_collectionCaches)
        state.reset();
    m_carriedNames.resetRecords();
}

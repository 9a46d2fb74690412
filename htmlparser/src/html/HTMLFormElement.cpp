/*
 * Makes the collection record on the first elements() call and hands it to each new collection.
 */
#include "html/HTMLFormElement.h"

#include "dom/HTMLFormCollection.h"

HTMLFormElement::~HTMLFormElement() = default;

CountedPtr<HTMLCollection> HTMLFormElement::elements()
{
    if (!m_collectionState)
        m_collectionState = std::make_unique<CollectionState>();
    return HTMLFormCollection::create(this, m_collectionState.get());
}

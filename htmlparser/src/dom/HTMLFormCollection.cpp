/*
 * Passes the form and its record to the base collection, which uses a given record without owning
 * it.
 */
#include "dom/HTMLFormCollection.h"

#include "dom/Element.h"

CountedPtr<HTMLCollection> HTMLFormCollection::create(Element* form, CollectionState* formState)
{
    return adoptRef<HTMLCollection>(new HTMLFormCollection(form, formState));
}

HTMLFormCollection::HTMLFormCollection(Element* form, CollectionState* formState)
    : HTMLCollection(form, FormElements, formState)
{
}

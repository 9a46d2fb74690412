// A form's elements: a collection of type 17 over the form, cached in the record the form keeps.
// No element passes its test, so it is always empty.
#pragma once

#include "dom/HTMLCollection.h"

class CollectionState;
class Element;

class HTMLFormCollection : public HTMLCollection {
public:
    static CountedPtr<HTMLCollection> create(Element* form, CollectionState* formState);
    ~HTMLFormCollection() override = default;

private:
    HTMLFormCollection(Element* form, CollectionState* formState);
};

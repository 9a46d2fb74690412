// The elements of a document that scripts reach as named properties of the window (type 10) or
// of the document (type 11); the collections of one type and carried name share a record that
// the document keeps under that name while an element carries it. A name that no element
// carries holds nothing, and no walk looks for it.
#pragma once

#include "dom/HTMLCollection.h"
#include "platform/InternedString.h"

class Document;

class HTMLNameCollection : public HTMLCollection {
public:
    static CountedPtr<HTMLCollection> create(Document*, Type, const String& name);
    ~HTMLNameCollection() override = default;

protected:
    Element* nextMatch(Element* previous) override;

private:
    HTMLNameCollection(Document*, Type, const InternedString& name, CountedPtr<SharedCollectionState> record);
    bool isNamedItem(Element*) const;

    InternedString m_name;
    CountedPtr<SharedCollectionState> m_record;
};

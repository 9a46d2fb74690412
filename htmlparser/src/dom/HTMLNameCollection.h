// The elements of a document that scripts reach as named properties of the window (type 10) or
// of the document (type 11); all collections of one type and name share the document's record.
#pragma once

#include "dom/HTMLCollection.h"
#include "platform/String.h"

class Document;

class HTMLNameCollection : public HTMLCollection {
public:
    static CountedPtr<HTMLCollection> create(Document*, Type, const String& name);
    ~HTMLNameCollection() override = default;

protected:
    Element* nextMatch(Element* previous) override;

private:
    HTMLNameCollection(Document*, Type, const String& name);
    bool isNamedItem(Element*) const;

    String m_name;
};

/*
 * Chooses an element's creator by local name alone: the suffixes first, then the tag table, then a
 * plain HTMLElement. init() builds the table these lookups read, so it must run first.
 */
#include "html/ElementFactory.h"

#include "html/HTMLElement.h"
#include "html/HTMLTagTable.h"

namespace {

// Case-sensitive, without making a string of the suffix.
bool endsWith(const InternedString& name, const char* suffix, unsigned suffixLength)
{
    // A shorter name would put tail before the start of its characters: "stroke" has 6 units,
    // ":stroke" has 7.
    if (name.length() < suffixLength)
        return false;
    const Utf16Unit* tail = name.characters() + name.length() - suffixLength;
    for (unsigned i = 0; i < suffixLength; ++i) {
        if (tail[i] != static_cast<unsigned char>(suffix[i]))
            return false;
    }
    return true;
}

const HTMLTagRow* rowForLocalName(const InternedString& localName)
{
    static const char stroke[] = ":stroke";
    static const char shape[] = ":shape";
    // sizeof counts the closing NUL, so ":stroke" gives 8 - 1 = 7.
    if (endsWith(localName, stroke, sizeof stroke - 1))
        return &HTMLTagTable::row(HTMLNames::v_strokeTagIndex);
    if (endsWith(localName, shape, sizeof shape - 1))
        return &HTMLTagTable::row(HTMLNames::v_shapeTagIndex);
    return HTMLTagTable::rowOf(localName);
}

}  // namespace

namespace ElementFactory {

int init()
{
    HTMLTagTable::build();
    return 0;
}

CountedPtr<HTMLElement> createHTMLElement(const QualifiedName& tag, Document* document, HTMLFormElement* form,
                                          bool createdByParser)
{
    if (!document)
        return nullptr;
    const HTMLTagRow* row = rowForLocalName(tag.localName());
    // A row may lack a creator; its tag then gets the plain element, like an unknown one.
    if (row && row->creator)
        return row->creator(tag, document, form, createdByParser);
    return new HTMLElement(tag, document);
}

}  // namespace ElementFactory

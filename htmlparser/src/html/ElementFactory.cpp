#include "html/ElementFactory.h"

#include "html/HTMLElement.h"
#include "html/HTMLTagTable.h"

namespace {

const HTMLTagRow* rowForLocalName(const InternedString& localName)
{
    if (!localName.isNull()) {
        if (localName.string().endsWith(":stroke"))
            return &HTMLTagTable::row(HTMLNames::v_strokeTagIndex);
        if (localName.string().endsWith(":shape"))
            return &HTMLTagTable::row(HTMLNames::v_shapeTagIndex);
    }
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
    if (row && row->creator)
        return row->creator(tag, document, form, createdByParser);
    return new HTMLElement(tag, document);
}

}  // namespace ElementFactory

/*
 * Moves the HTML document's counts of item ids and names as an image's attributes change. Both
 * attribute hooks pass through one helper that swaps the counted value, and insertion counts
 * whatever was stored until then. Each override ends in its base class version.
 */
#include "html/HTMLImageElement.h"

#include "dom/Attribute.h"
#include "html/HTMLDocument.h"

namespace {

HTMLDocument* htmlDocumentOf(const Node* node)
{
    Document* document = node->document();
    return document && document->isHTMLDocument() ? static_cast<HTMLDocument*>(document) : nullptr;
}

}  // namespace

void HTMLImageElement::replaceCounted(InternedString& stored, const InternedString& value, Count uncount, Count count)
{
    // The old value must still be in |stored| here: going from "a" to "b" uncounts "a", then
    // counts "b". Outside a document only the stored value changes, and insertion counts it later.
    if (HTMLDocument* document = inDocument() ? htmlDocumentOf(this) : nullptr) {
        (document->*uncount)(stored);
        (document->*count)(value);
    }
    stored = value;
}

// The name reaches no attribute parsing, so it is followed here.
void HTMLImageElement::attributeChanged(Attribute* attribute, bool preserveDeclarations)
{
    if (attribute->name() == HTMLNames::nameAttr())
        replaceCounted(m_name, attribute->value(), &HTMLDocument::uncountItemName, &HTMLDocument::countItemName);
    HTMLElement::attributeChanged(attribute, preserveDeclarations);
}

void HTMLImageElement::parseMappedAttribute(Attribute* attribute)
{
    if (attribute->name() == HTMLNames::idAttr())
        replaceCounted(m_id, attribute->value(), &HTMLDocument::uncountItemId, &HTMLDocument::countItemId);
    HTMLElement::parseMappedAttribute(attribute);
}

void HTMLImageElement::insertedIntoDocument()
{
    if (HTMLDocument* document = htmlDocumentOf(this)) {
        document->countItemId(m_id);
        document->countItemName(m_name);
    }
    HTMLElement::insertedIntoDocument();
}

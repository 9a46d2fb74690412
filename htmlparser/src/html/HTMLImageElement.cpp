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

void HTMLImageElement::parseMappedAttribute(Attribute* attribute)
{
    if (attribute->name() == HTMLNames::idAttr()) {
        if (HTMLDocument* document = inDocument() ? htmlDocumentOf(this) : nullptr) {
            document->uncountItemId(m_id);
            document->countItemId(attribute->value());
        }
        m_id = attribute->value();
    }
    HTMLElement::parseMappedAttribute(attribute);
}

void HTMLImageElement::insertedIntoDocument()
{
    if (HTMLDocument* document = htmlDocumentOf(this))
        document->countItemId(m_id);
    HTMLElement::insertedIntoDocument();
}

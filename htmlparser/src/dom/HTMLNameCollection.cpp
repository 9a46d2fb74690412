/*
 * Collects the elements that answer to one name on the window or the document, replacing the base
 * class's type test with a walk of its own. The document supplies the record for the type and
 * name; m_record holds it for as long as the collection lives, because the base class keeps only a
 * plain pointer to it.
 */
#include "dom/HTMLNameCollection.h"

#include "dom/Document.h"
#include "dom/Element.h"
#include "html/HTMLNames.h"

// A null name is searched as the empty one.
CountedPtr<HTMLCollection> HTMLNameCollection::create(Document* document, Type type, const String& name)
{
    const InternedString key(name.isNull() ? String("") : name);
    return adoptRef<HTMLCollection>(new HTMLNameCollection(document, type, key, document->nameCollectionInfo(type, key)));
}

// Without a shared record (a name no element carries) the collection keeps one of its own.
HTMLNameCollection::HTMLNameCollection(Document* document, Type type, const InternedString& name,
                                       CountedPtr<SharedCollectionState> record)
    : HTMLCollection(document, type, record.get())
    , m_name(name)
    , m_record(std::move(record))
{
}

static bool hasTagAmong(Element* element, std::initializer_list<const QualifiedName*> tags)
{
    for (const QualifiedName* tag : tags) {
        if (element->tagQName().matches(*tag))
            return true;
    }
    return false;
}

bool HTMLNameCollection::isNamedItem(Element* element) const
{
    auto attributeIsName = [&](const QualifiedName& attribute) {
        const InternedString& value = element->getAttributeQName(attribute);
        // An absent attribute never matches, even when the name searched is empty.
        return !value.isNull() && value == m_name;
    };
    bool nameOrIdMatches = attributeIsName(HTMLNames::nameAttr()) || attributeIsName(HTMLNames::idAttr());
    // For the name x, a div with the id x is found on the window but not on the document; an
    // iframe named x is found on the document, but on the window only if its id is x.
    if (type() == WindowNamedItems) {
        if (hasTagAmong(element, { &HTMLNames::imgTag(), &HTMLNames::formTag(), &HTMLNames::appletTag(),
                                   &HTMLNames::embedTag(), &HTMLNames::objectTag(), &HTMLNames::textareaTag(),
                                   &HTMLNames::scriptTag() }))
            return nameOrIdMatches;
        return attributeIsName(HTMLNames::idAttr());
    }
    return hasTagAmong(element, { &HTMLNames::formTag(), &HTMLNames::embedTag(), &HTMLNames::iframeTag(),
                                  &HTMLNames::appletTag(), &HTMLNames::objectTag(), &HTMLNames::imgTag() })
        && nameOrIdMatches;
}

Element* HTMLNameCollection::nextMatch(Element* previous)
{
    Node* root = base();
    if (!root->document()->mayCarryName(m_name))
        return nullptr;
    // Descendants at every depth are visited in tree order, and previous itself is not tested
    // again.
    for (Node* node = previous ? previous->traverseNextNode(root) : root->firstChild(); node;
         node = node->traverseNextNode(root)) {
        if (walkStops())
            return nullptr;
        if (node->isElementNode() && isNamedItem(static_cast<Element*>(node)))
            return static_cast<Element*>(node);
    }
    return nullptr;
}

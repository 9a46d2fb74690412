// Small node tests of the tree builder.
#pragma once

#include <cstdint>

#include "dom/Element.h"
#include "dom/NamedNodeMap.h"
#include "dom/QualifiedName.h"
#include "html/HTMLNames.h"
#include "platform/String.h"

// An HTML element of this local name (the parser makes every element in the XHTML namespace).
inline bool hasLocalName(const Node* node, const QualifiedName& tag)
{
    return node && node->isHTMLElement() && node->localName() == tag.localName();
}

// Only TAB, LF, VT, FF, CR and space.
inline bool isBlankText(const String& text)
{
    for (unsigned i = 0; i < text.length(); ++i) {
        const Utf16Unit c = text[i];
        if (c != '\t' && c != '\n' && c != 0x0B && c != '\f' && c != '\r' && c != ' ')
            return false;
    }
    return true;
}

// Equal attribute sets; a node without attributes has the empty set.
inline bool mapsEquivalent(const Node* a, const Node* b)
{
    const NamedNodeMap* first = a && a->isElementNode() ? static_cast<const Element*>(a)->attributeMap(true) : nullptr;
    const NamedNodeMap* second = b && b->isElementNode() ? static_cast<const Element*>(b)->attributeMap(true) : nullptr;
    if (!first || !second)
        return (!first || !first->length()) && (!second || !second->length());
    return first->mapsEquivalent(second);
}

// What a shallow clone of |node| does: it makes the node, copies each attribute and folds the
// case of an id value again; counted no further than |limit|.
inline uint64_t shallowCloneSizeUpTo(const Node* node, uint64_t limit)
{
    const NamedNodeMap* map =
        node && node->isElementNode() ? static_cast<const Element*>(node)->attributeMap(true) : nullptr;
    uint64_t size = 1;
    for (unsigned i = 0; map && i < map->length() && size < limit; ++i) {
        const Attribute* attribute = map->attributeItem(i);
        size += 1 + (attribute->name() == HTMLNames::idAttr() ? attribute->value().length() : 0);
    }
    return size;
}

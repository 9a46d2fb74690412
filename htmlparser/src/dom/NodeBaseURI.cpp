#include <vector>

#include "dom/Element.h"
#include "dom/Node.h"

// An element's own rule: its "base" attribute, absolute or resolved against the parent's base.
static ParsedURL elementBaseURI(const Element* element, bool hasParent, const ParsedURL& parentBase)
{
    QualifiedName baseName(nullInterned, InternedString("base"), nullInterned);
    const InternedString& text = element->getAttributeQName(baseName);
    ParsedURL own(text.string());
    if (!own.protocol().isEmpty() || !hasParent || parentBase.string().isNull())
        return own;
    return ParsedURL(parentBase, text.string());
}

ParsedURL Node::baseURI() const
{
    // The ancestors up to the first one that answers for itself, nearest last.
    std::vector<const Node*> chain;
    const Node* node = this;
    while (true) {
        chain.push_back(node);
        const Node* parent = node->parentNode();
        if (!parent)
            break;
        if (parent->nodeType() == DOCUMENT_NODE) {
            chain.push_back(parent);
            break;
        }
        node = parent;
    }
    ParsedURL base;
    bool hasBase = false;
    for (size_t i = chain.size(); i--;) {
        const Node* current = chain[i];
        if (current->nodeType() == DOCUMENT_NODE)
            base = current->baseURI();
        else if (current->isElementNode())
            base = elementBaseURI(static_cast<const Element*>(current), hasBase, base);
        hasBase = true;
    }
    return base;
}

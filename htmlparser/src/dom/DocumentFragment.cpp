#include "dom/DocumentFragment.h"

CountedPtr<DocumentFragment> DocumentFragment::create(Document* document)
{
    return new DocumentFragment(document);
}

DocumentFragment::DocumentFragment(Document* document)
    : ContainerNode(document)
{
}

String DocumentFragment::nodeName() const
{
    return String("#document-fragment");
}

bool DocumentFragment::childTypeAllowed(NodeType type) const
{
    switch (type) {
    case ELEMENT_NODE:
    case TEXT_NODE:
    case CDATA_SECTION_NODE:
    case ENTITY_REFERENCE_NODE:
    case PROCESSING_INSTRUCTION_NODE:
    case COMMENT_NODE:
        return true;
    default:
        return false;
    }
}

CountedPtr<Node> DocumentFragment::cloneNode(bool deep)
{
    CountedPtr<DocumentFragment> clone = create(document());
    if (deep)
        cloneChildrenInto(clone.get());
    return clone;
}

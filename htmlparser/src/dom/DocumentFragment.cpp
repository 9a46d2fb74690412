/*
 * Creates document fragments, limits their children to element content and copies them.
 */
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
    return isElementContentType(type);
}

// A shallow clone is an empty fragment of the same document; a deep one also receives copies of
// the children.
CountedPtr<Node> DocumentFragment::cloneNode(bool deep)
{
    CountedPtr<DocumentFragment> clone = create(document());
    if (deep)
        cloneChildrenInto(clone.get());
    return clone;
}

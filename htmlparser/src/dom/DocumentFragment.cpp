#include "dom/DocumentFragment.h"

RefPtr<DocumentFragment> DocumentFragment::create(Document* document)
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

RefPtr<Node> DocumentFragment::cloneNode(bool deep)
{
    RefPtr<DocumentFragment> clone = create(document());
    if (deep)
        cloneChildrenInto(clone.get());
    return clone;
}

/*
 * Takes over the caller's nodes by swapping vectors, and finds by name the first element in list
 * order whose id equals it.
 */
#include "dom/StaticNodeList.h"

#include "dom/Element.h"

CountedPtr<NodeList> StaticNodeList::adopt(Nodes& nodes)
{
    StaticNodeList* list = new StaticNodeList;
    list->m_nodes.swap(nodes);
    return adoptRef<NodeList>(list);
}

Node* StaticNodeList::itemWithName(const InternedString& name)
{
    for (const CountedPtr<Node>& node : m_nodes) {
        if (node->hasId() && node->isElementNode() && static_cast<Element*>(node.get())->idValue() == name)
            return node.get();
    }
    return nullptr;
}

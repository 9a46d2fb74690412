/*
 * Hands out live node lists and resets their shared caches when the tree changes. Each getter
 * finds or makes the cache record for its key in the node's rare data and wraps it in a new list
 * object, so repeated queries reuse earlier results. The document counts the nodes that have such
 * records.
 */
#include "dom/ClassNodeList.h"
#include "dom/Document.h"
#include "dom/DynamicNodeList.h"
#include "dom/NodeListCleanGeneration.h"
#include "dom/NodeRareData.h"

bool Node::hasNodeLists() const
{
    NodeRareData* data = rareData();
    return data && data->nodeLists();
}

// The document is told once per node, when the record is first made, not once per list. The node's
// destructor and setDocument undo or move that count.
NodeListsNodeData& Node::ensureNodeLists()
{
    NodeRareData* data = ensureRareData();
    if (!data->nodeLists()) {
        data->setNodeLists(std::make_unique<NodeListsNodeData>());
        if (document())
            document()->addNodeListCache();
    }
    return *data->nodeLists();
}

CountedPtr<DynamicNodeList> Node::childNodes()
{
    NodeListsNodeData& lists = ensureNodeLists();
    return adoptRef<DynamicNodeList>(new ChildNodeList(this, lists.childNodeListCaches()));
}

CountedPtr<DynamicNodeList> Node::getElementsByTagNameNS(const String& namespaceURI, const String& localName)
{
    if (localName.isNull())
        return nullptr;
    NodeListsNodeData& lists = ensureNodeLists();
    // In an HTML document the name is lowered before it becomes the key, so "DIV" and "div" share
    // one cache record.
    bool lowered = document() && document()->isHTMLDocument();
    InternedString name(lowered ? localName.lower() : localName);
    InternedString ns(namespaceURI);
    CountedPtr<DynamicNodeList::Caches> caches = lists.tagNodeListCaches(QualifiedName(nullInterned, name, ns));
    return adoptRef<DynamicNodeList>(new TagNodeList(this, ns, name, caches.get()));
}

CountedPtr<DynamicNodeList> Node::getElementsByTagName(const String& name)
{
    return getElementsByTagNameNS(starInterned, name);
}

CountedPtr<DynamicNodeList> Node::getElementsByClassName(const String& classNames)
{
    NodeListsNodeData& lists = ensureNodeLists();
    // The key is the class string as given, so "a b" and "b a" get separate records.
    CountedPtr<DynamicNodeList::Caches> caches = lists.classNodeListCaches(InternedString(classNames));
    return adoptRef<DynamicNodeList>(new ClassNodeList(this, classNames, caches.get()));
}

CountedPtr<DynamicNodeList> Node::getElementsByName(const String& name)
{
    CountedPtr<DynamicNodeList::Caches> caches = ensureNodeLists().nameNodeListCaches(InternedString(name));
    return adoptRef<DynamicNodeList>(new NameNodeList(this, name, caches.get()));
}

// The walk up stops at a node stamped clean in this generation: nothing above it holds a filled
// cache, so building a deep tree costs no walk over its depth.
void Node::notifyNodeListsChildrenChanged()
{
    const uint64_t generation = NodeListCleanGeneration::current();
    for (Node* node = this; node; node = node->parentNode()) {
        if (node->m_listsCleanStamp == generation)
            break;
        // Stamped even when the node has no rare data, so that the next reset in this generation
        // stops here. If a parent was stamped by an earlier child's insertion, adding a second
        // child ends the walk at that parent unless a cache was filled in between.
        node->m_listsCleanStamp = generation;
        if (!node->m_hasRareData)
            continue;
        if (NodeListsNodeData* lists = node->rareData()->nodeLists())
            lists->resetCaches();
    }
}

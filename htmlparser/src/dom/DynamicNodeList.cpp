/*
 * Answers length, index and name queries on lists of nodes below a root by walking the tree.
 * DynamicNodeList supplies the walks and asks nodeMatches() of the subclass about each element,
 * while ChildNodeList replaces the counting and indexing with sibling steps. Results go into the
 * shared Caches record, so a later query can start from the last item found or stop at a known
 * end. That record must be reset when the tree below the root changes, since it holds a plain node
 * pointer.
 */
#include "dom/DynamicNodeList.h"

#include <cstdint>

#include "dom/Document.h"
#include "dom/Element.h"
#include "dom/NodeRareData.h"
#include "html/HTMLNames.h"

DynamicNodeList::DynamicNodeList(Node* root, Caches* caches)
    : m_rootNode(root)
    , m_caches(caches)
{
    // A document that counts no node lists has reset nothing since this root's caches were kept.
    Document* document = root->document();
    if (document && !document->nodeListCacheCount()) {
        if (NodeRareData* data = root->rareData()) {
            if (NodeListsNodeData* lists = data->nodeLists())
                lists->resetCaches();
        }
    }
}

// Only the root's map holds the record besides this list.
DynamicNodeList::~DynamicNodeList()
{
    // Two references are this list's and the map's; a higher count means another list still uses
    // the record. The members are released after this body, so root and record are still alive
    // here.
    if (m_caches->keyIdentity && m_caches->refCount() == 2) {
        if (NodeRareData* data = m_rootNode->rareData()) {
            if (NodeListsNodeData* lists = data->nodeLists())
                lists->dropCaches(*m_caches);
        }
    }
}

bool DynamicNodeList::isMember(Node* node) const
{
    return node->isElementNode() && nodeMatches(static_cast<Element*>(node));
}

uint64_t DynamicNodeList::collectionVersion() const
{
    // Without a document the version is a constant 0.
    Document* document = m_rootNode->document();
    return document ? document->collectionVersion() : 0;
}

unsigned DynamicNodeList::countMembers() const
{
    unsigned count = 0;
    Node* root = m_rootNode.get();
    for (Node* node = root->firstChild(); node; node = node->traverseNextNode(root))
        count += isMember(node);
    return count;
}

unsigned DynamicNodeList::length()
{
    Caches& cache = caches();
    if (!cache.isLengthCacheValid)
        cache.fillLength(countMembers());
    return cache.cachedLength;
}

Node* DynamicNodeList::item(unsigned offset)
{
    Caches& cache = caches();
    Node* root = m_rootNode.get();
    Node* start = root->firstChild();
    int64_t remaining = offset;
    if (cache.isItemCacheValid && offset == cache.lastItemOffset)
        return cache.lastItem;
    const uint64_t version = collectionVersion();
    const unsigned test = testVariant();
    if (cache.endsBefore(offset, version, test))
        return nullptr;
    bool fromExactPlace = true;
    // Starts from the cached item when it lies before the offset or is nearer than the first
    // child. With 10 cached, offset 8 starts there (2 < 8) and offset 4 starts at the front (6 is
    // not < 4).
    if (cache.isItemCacheValid) {
        if (offset > cache.lastItemOffset || cache.lastItemOffset - offset < offset) {
            start = cache.lastItem;
            remaining = int64_t(offset) - int64_t(cache.lastItemOffset);
            fromExactPlace = cache.itemIsExact(version, test);
        }
    }
    Node* found = nullptr;
    if (remaining >= 0) {
        for (Node* node = start; node; node = node->traverseNextNode(root)) {
            // The start node counts as well: going from item 10 to 12, remaining is 2 at item 10,
            // 1 at item 11 and 0 at item 12, which is the match. The backward walk mirrors this
            // from a negative value.
            if (isMember(node) && !remaining--) {
                found = node;
                break;
            }
        }
        // Each member passed lowered what remained of the offset; from a place an older version
        // left, the members are counted afresh.
        if (!found)
            cache.noteEnd(fromExactPlace ? static_cast<unsigned>(offset - remaining) : countMembers(), version, test);
    } else {
        // The root is never a member: the walk stops before it.
        for (Node* node = start; node && node != root; node = node->traversePreviousNode(root)) {
            if (isMember(node) && !remaining++) {
                found = node;
                break;
            }
        }
    }
    if (found)
        cache.fillItem(found, offset, version, test);
    return found;
}

Node* DynamicNodeList::itemWithName(const InternedString& name)
{
    Node* root = m_rootNode.get();
    // An id that no element of the document carries names no member, in the tree or outside it.
    Document* document = root->document();
    if (!name.isNull() && document && !document->mayCarryName(name))
        return nullptr;
    // getElementById() searches the whole document, so its answer must still pass the list's test
    // and lie below the root.
    if (root->nodeType() == Node::DOCUMENT_NODE || root->inDocument()) {
        Element* element = root->document()->getElementById(name);
        if (element && nodeMatches(element) && element->isDescendantOf(root))
            return element;
        return nullptr;
    }
    unsigned count = length();
    for (unsigned i = 0; i < count; ++i) {
        // Each call goes on from the member the previous one cached, so the loop doesn't start
        // over at the first child every time.
        Node* node = item(i);
        if (node && node->isElementNode() && static_cast<Element*>(node)->idValue().impl() == name.impl())
            return node;
    }
    return nullptr;
}

void DynamicNodeList::forEachMatch(void (*callback)(Element*, void*), void* userValue)
{
    Node* root = m_rootNode.get();
    for (Node* node = root->firstChild(); node; node = node->traverseNextNode(root)) {
        if (isMember(node))
            callback(static_cast<Element*>(node), userValue);
    }
}

static unsigned childCount(Node* root)
{
    unsigned count = 0;
    for (Node* child = root->firstChild(); child; child = child->nextSibling())
        ++count;
    return count;
}

// Counts text and other nodes too, which the base walk would pass over as it accepts elements
// alone.
unsigned ChildNodeList::length()
{
    Caches& cache = caches();
    if (!cache.isLengthCacheValid)
        cache.fillLength(childCount(rootNode()));
    return cache.cachedLength;
}

// Signed 64-bit values keep the subtraction from wrapping as unsigned indexes would.
static int64_t distance(int64_t a, int64_t b)
{
    return a > b ? a - b : b - a;
}

Node* ChildNodeList::item(unsigned index)
{
    Caches& cache = caches();
    if (cache.isItemCacheValid && index == cache.lastItemOffset)
        return cache.lastItem;
    const uint64_t version = collectionVersion();
    const unsigned test = testVariant();
    if (cache.endsBefore(index, version, test))
        return nullptr;
    Node* node = rootNode()->firstChild();
    int64_t position = 0;
    bool fromExactPlace = true;
    // Picks the nearest of three starts: first child, cached item or, when the length is known,
    // last child. With 100 children, item 40 cached and index 90 wanted, the cached item is 50
    // steps away and the last child 9, so the walk goes back from 99.
    if (cache.isItemCacheValid && distance(index, cache.lastItemOffset) < int64_t(index)) {
        node = cache.lastItem;
        position = cache.lastItemOffset;
        fromExactPlace = cache.itemIsExact(version, test);
    }
    if (cache.isLengthCacheValid) {
        if (index >= cache.cachedLength)
            return nullptr;
        int64_t last = int64_t(cache.cachedLength) - 1;
        if (distance(index, position) > last - int64_t(index)) {
            node = rootNode()->lastChild();
            position = last;
            fromExactPlace = false;
        }
    }
    // At most one of the two loops moves. Running off the end leaves position at the child count:
    // with 3 children and index 5, it stops at 3.
    while (node && position < index) {
        node = node->nextSibling();
        ++position;
    }
    while (node && position > index) {
        node = node->previousSibling();
        --position;
    }
    if (node)
        cache.fillItem(node, position, version, test);
    else if (position <= index)
        cache.noteEnd(fromExactPlace ? static_cast<unsigned>(position) : childCount(rootNode()), version, test);
    return node;
}

// Serves the inherited name lookup and forEachMatch(), which deal in elements; length() and item()
// don't use it.
bool ChildNodeList::nodeMatches(Element* element) const
{
    return element->parentNode() == rootNode();
}

TagNodeList::TagNodeList(Node* root, const InternedString& namespaceURI, const InternedString& localName,
                         Caches* caches)
    : DynamicNodeList(root, caches)
    , m_namespaceURI(namespaceURI.isEmpty() ? nullInterned : namespaceURI)
    , m_localName(localName)
{
}

// A "*" accepts any value for its half; otherwise the comparison is exact, with no case folding.
bool TagNodeList::nodeMatches(Element* element) const
{
    const QualifiedName& tag = element->tagQName();
    return (m_namespaceURI == starInterned || m_namespaceURI == tag.namespaceURI())
        && (m_localName == starInterned || m_localName == tag.localName());
}

NameNodeList::NameNodeList(Node* root, const String& name, Caches* caches)
    : DynamicNodeList(root, caches)
    , m_nodeName(name)
{
}

bool NameNodeList::nodeMatches(Element* element) const
{
    return element->getAttributeQName(HTMLNames::nameAttr()) == m_nodeName;
}

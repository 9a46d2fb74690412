#include "dom/EqualElementSearch.h"

#include <cstdint>
#include <vector>

#include "dom/AttributeNameIndex.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "dom/NamedNodeMap.h"

namespace {

// Equal subtrees have equal shapes; unequal ones mostly differ in the hash.
struct Shape {
    uint64_t hash = 0;
    uint64_t nodes = 0;
    bool operator==(const Shape& other) const { return hash == other.hash && nodes == other.nodes; }
};

uint64_t mixed(uint64_t value)
{
    value ^= value >> 30;
    value *= 0xbf58476d1ce4e5b9ULL;
    value ^= value >> 27;
    value *= 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// Order matters: adding a then b differs from adding b then a.
uint64_t added(uint64_t hash, uint64_t value)
{
    return mixed(hash ^ (value + 0x9e3779b97f4a7c15ULL));
}

// Interned strings are equal exactly when they share a body.
uint64_t identity(const InternedString& string)
{
    return reinterpret_cast<uintptr_t>(string.impl());
}

// The null and the empty string alike give 0.
uint64_t textHash(const String& text)
{
    return text.isEmpty() ? 0 : text.hash();
}

// isEqualNode meets each attribute of the element it is asked on with the first attribute of the
// other map that has the same local name and namespace (the prefix aside). While no two attributes
// of one map share those, maps are equal exactly when they hold the same names with the same
// values, whatever their order, and the hash sums the pairs. Two attributes of one map that share
// them meet the same attribute of the other map, so maps of other names and values can be equal
// to it: where the searched subtree has such a map, only the number of attributes is hashed.
enum class AttributeHash { NamesAndValues, CountOnly };

// An empty map, which isEqualNode makes on the elements it compares, is equal to none.
uint64_t attributesHash(const Element* element, AttributeHash rule)
{
    const NamedNodeMap* map = element->attributeMap(true);
    if (!map || !map->length())
        return 0;
    uint64_t sum = 0;
    for (unsigned i = 0; rule == AttributeHash::NamesAndValues && i < map->length(); ++i) {
        const Attribute* attribute = map->attributeItem(i);
        uint64_t name = added(identity(attribute->name().localName()), identity(attribute->name().namespaceURI()));
        sum += mixed(added(name, identity(attribute->value())));
    }
    return added(sum, map->length());
}

bool sharesAttributeNames(const NamedNodeMap& map)
{
    if (map.length() < 2)
        return false;
    AttributeNameIndex names(map);
    for (unsigned i = 0; i < map.length(); ++i) {
        if (names.find(map.attributeItem(i)->name()) != map.attributeItem(i))
            return true;
    }
    return false;
}

AttributeHash attributeHashFor(Node* root)
{
    for (Node* node = root; node; node = node->traverseNextNode(root)) {
        if (!node->isElementNode())
            continue;
        const NamedNodeMap* map = static_cast<Element*>(node)->attributeMap(true);
        if (map && sharesAttributeNames(*map))
            return AttributeHash::CountOnly;
    }
    return AttributeHash::NamesAndValues;
}

uint64_t ownHash(const Node* node, AttributeHash rule)
{
    uint64_t hash = added(node->nodeType(), identity(node->localName()));
    hash = added(hash, identity(node->namespaceURI()));
    hash = added(hash, identity(node->prefix()));
    if (node->isElementNode())
        return added(hash, attributesHash(static_cast<const Element*>(node), rule));
    return added(hash, textHash(node->nodeValue()));
}

// Walks the subtree of `root` in post order and hands each node with its shape to `visit` once
// the shapes of its children are known. The walk ends when `visit` answers false, or just before
// it would enter `stopBefore` (then no ancestor of that node is visited).
template <typename Visit>
void walkShapes(Node* root, const Node* stopBefore, AttributeHash rule, Visit visit)
{
    struct Frame {
        Node* node;
        Node* nextChild;
        uint64_t children;
        uint64_t nodes;
    };
    std::vector<Frame> frames { { root, root->firstChild(), 0, 1 } };
    while (!frames.empty()) {
        Frame& top = frames.back();
        if (Node* child = top.nextChild) {
            top.nextChild = child->nextSibling();
            if (child == stopBefore)
                return;
            frames.push_back({ child, child->firstChild(), 0, 1 });
            continue;
        }
        Node* node = top.node;
        Shape shape { added(ownHash(node, rule), top.children), top.nodes };
        frames.pop_back();
        if (!visit(node, shape))
            return;
        if (!frames.empty()) {
            frames.back().children = added(frames.back().children, shape.hash);
            frames.back().nodes += shape.nodes;
        }
    }
}

Shape shapeOf(Node* root, AttributeHash rule)
{
    Shape shape;
    walkShapes(root, nullptr, rule, [&](Node*, const Shape& found) {
        shape = found;
        return true;
    });
    return shape;
}

bool isInTreeOf(const Node* node, const Document* document)
{
    while (node->parentNode())
        node = node->parentNode();
    return node == document;
}

}  // namespace

// An element before this one in document order is either its ancestor, which has more nodes and
// so is never equal to it, or lies wholly before it: the walk can stop where this one begins.
// An element (or one below it) whose attributes of one name hold different values meets both with
// the same attribute of any other: it is equal to no element, itself included.
Element* firstEqualElement(Document* document, Element* element)
{
    const AttributeHash rule = attributeHashFor(element);
    if (rule == AttributeHash::CountOnly && !element->isEqualNode(element))
        return nullptr;
    const Shape wanted = shapeOf(element, rule);
    const bool inTree = isInTreeOf(element, document);
    Element* found = inTree ? element : nullptr;
    walkShapes(document, inTree ? element : nullptr, rule, [&](Node* node, const Shape& shape) {
        if (!(shape == wanted) || !node->isElementNode())
            return true;
        Element* candidate = static_cast<Element*>(node);
        if (!candidate->tagQName().matches(element->tagQName()) || !element->isEqualNode(candidate))
            return true;
        found = candidate;
        return false;
    });
    return found;
}

// The rows of the Node, Text, NamedNodeMap, NodeFilter, NodeList and HTMLCollection interfaces and the handlers their list
// wrappers get on top.
#pragma once

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/PlainRows.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "dom/HTMLCollection.h"
#include "dom/NamedNodeMap.h"
#include "dom/NodeList.h"
#include "WebCore/bindings/v8/custom/V8CollectionInterceptors.h"
#include "WebCore/bindings/v8/custom/V8NodeCustom.h"

namespace WebCore {

namespace noderows {
using plainrows::method;
using plainrows::row;
// The list of argument types for a row, with one entry for the first argument.
inline constexpr WrapperType kNodeArgument[] = {WrapperTypes::Node};
// For methods whose row itself states that the first argument is a node. Rows made with plain
// method, such as appendChild, state no type, so there the callback has to deal with whatever a
// script passes.
constexpr MethodRow nodeMethod(const char* name, BindingMethod callback) { return method(name, callback, kNodeArgument); }
}  // namespace noderows

// Just "nodeValue", "prefix" and "textContent" have a setter. The links between nodes, such as
// "parentNode" and "firstChild", can be read here but not assigned; the tree is changed through
// the methods in the next table.
inline constexpr AttributeRow kNodeAttributes[] = {
    noderows::row("nodeName", V8Node::nodeNameGetter),
    noderows::row("nodeValue", V8Node::nodeValueGetter, V8Node::nodeValueSetter),
    noderows::row("nodeType", V8Node::nodeTypeGetter),
    noderows::row("parentNode", V8Node::parentNodeGetter),
    noderows::row("childNodes", V8Node::childNodesGetter),
    noderows::row("firstChild", V8Node::firstChildGetter),
    noderows::row("lastChild", V8Node::lastChildGetter),
    noderows::row("previousSibling", V8Node::previousSiblingGetter),
    noderows::row("nextSibling", V8Node::nextSiblingGetter),
    noderows::row("attributes", V8Node::attributesGetter),
    noderows::row("ownerDocument", V8Node::ownerDocumentGetter),
    noderows::row("namespaceURI", V8Node::namespaceURIGetter),
    noderows::row("prefix", V8Node::prefixGetter, V8Node::prefixSetter),
    noderows::row("localName", V8Node::localNameGetter),
    noderows::row("baseURI", V8Node::baseURIGetter),
    noderows::row("textContent", V8Node::textContentGetter, V8Node::textContentSetter),
    noderows::row("parentElement", V8Node::parentElementGetter),
};
static_assert(sizeof(kNodeAttributes) / sizeof(AttributeRow) == 17, "seventeen node attributes");

// The last four rows answer constants. Calling addEventListener through this row registers
// nothing, and dispatchEvent answers true without running a listener. compareDocumentPosition
// answers one for any pair of nodes, so its result says nothing about their order.
inline constexpr MethodRow kNodeMethods[] = {
    noderows::method("insertBefore", V8Node::insertBeforeCallback),
    noderows::method("replaceChild", V8Node::replaceChildCallback),
    noderows::method("removeChild", V8Node::removeChildCallback),
    noderows::method("appendChild", V8Node::appendChildCallback),
    noderows::method("hasChildNodes", V8Node::hasChildNodesCallback),
    noderows::method("cloneNode", V8Node::cloneNodeCallback),
    noderows::method("normalize", V8Node::normalizeCallback),
    noderows::method("isSupported", V8Node::isSupportedCallback),
    noderows::method("hasAttributes", V8Node::hasAttributesCallback),
    noderows::nodeMethod("isSameNode", V8Node::isSameNodeCallback),
    noderows::nodeMethod("isEqualNode", V8Node::isEqualNodeCallback),
    noderows::method("lookupPrefix", V8Node::lookupPrefixCallback),
    noderows::method("isDefaultNamespace", V8Node::isDefaultNamespaceCallback),
    noderows::method("lookupNamespaceURI", V8Node::lookupNamespaceURICallback),
    noderows::method("compareDocumentPosition", fixedResultMethod<FixedValue::one>),
    noderows::method("addEventListener", fixedResultMethod<FixedValue::undefined>),
    noderows::method("removeEventListener", fixedResultMethod<FixedValue::undefined>),
    noderows::method("dispatchEvent", fixedResultMethod<FixedValue::trueValue>),
};
// A row added above must raise this number too: fourteen rows with callbacks of their own and four
// with fixed answers make eighteen.
static_assert(sizeof(kNodeMethods) / sizeof(MethodRow) == 18, "eighteen node methods");

// A constant, so it does not follow the text of the node or of its neighbours.
inline constexpr AttributeRow kTextAttributes[] = {noderows::row("wholeText", fixedValueGetter<FixedValue::emptyString>)};
// Of the two, just splitText reaches a callback for text nodes; replaceWholeText leaves the node
// as it was.
inline constexpr MethodRow kTextMethods[] = {
    noderows::method("splitText", V8Text::splitTextCallback),
    noderows::method("replaceWholeText", fixedResultMethod<FixedValue::undefined>),
};
static_assert(sizeof(kTextMethods) / sizeof(MethodRow) == 2, "two text methods");

inline constexpr AttributeRow kNamedNodeMapAttributes[] = {noderows::row("length", V8NamedNodeMap::lengthGetter)};
// setNamedItem and setNamedItemNS share one callback, so a change for one changes both, while
// getting and removing have a separate callback for the namespace form. The two setters are also
// the rows that state a node as their argument.
inline constexpr MethodRow kNamedNodeMapMethods[] = {
    noderows::method("getNamedItem", V8NamedNodeMap::getNamedItemCallback),
    noderows::nodeMethod("setNamedItem", V8NamedNodeMap::setNamedItemCallback),
    noderows::method("removeNamedItem", V8NamedNodeMap::removeNamedItemCallback),
    noderows::method("item", V8NamedNodeMap::itemCallback),
    noderows::method("getNamedItemNS", V8NamedNodeMap::getNamedItemNSCallback),
    noderows::nodeMethod("setNamedItemNS", V8NamedNodeMap::setNamedItemCallback),
    noderows::method("removeNamedItemNS", V8NamedNodeMap::removeNamedItemNSCallback),
};
static_assert(sizeof(kNamedNodeMapMethods) / sizeof(MethodRow) == 7, "seven attribute-map methods");

inline constexpr AttributeRow kNodeListAttributes[] = {noderows::row("length", V8NodeList::lengthGetter)};
inline constexpr MethodRow kNodeListMethods[] = {noderows::method("item", V8NodeList::itemCallback)};

inline constexpr AttributeRow kHTMLCollectionAttributes[] = {noderows::row("length", V8HTMLCollection::lengthGetter)};
// One more method than the two that a script could replace by property access, since "tags" has no
// counterpart in the node list's table.
inline constexpr MethodRow kHTMLCollectionMethods[] = {
    noderows::method("item", V8HTMLCollection::itemCallback),
    noderows::method("namedItem", V8HTMLCollection::namedItemCallback),
    noderows::method("tags", V8HTMLCollection::tagsCallback),
};

static_assert(sizeof(kHTMLCollectionMethods) / sizeof(MethodRow) == 3, "three collection methods");

inline constexpr MethodRow kNodeFilterMethods[] = {noderows::method("acceptNode", V8NodeFilter::acceptNodeCallback)};

constexpr TemplateAddition nodeListAddition() {
    // Names have just a getter, while indexes also have an enumerator, so a for-in loop can list
    // the positions but learns no names from these handlers. The null slots leave writes to V8's
    // ordinary handling.
    return {WrapperTypes::NodeList, false, false, {V8NodeList::namedPropertyGetter, nullptr, nullptr, 0},
            {V8NodeList::indexedPropertyGetter, nullptr, collectionIndexedPropertyEnumerator<NodeList, WrapperTypes::NodeList>, 0}, nullptr, {}};
}
constexpr TemplateAddition namedNodeMapAddition() {
    // The type stands here twice, once for the template and once inside the enumerator, and both
    // must name the same wrapper type. The null after the index handlers means that an attribute
    // map, unlike a collection, cannot be called.
    return {WrapperTypes::NamedNodeMap, false, false, {V8NamedNodeMap::namedPropertyGetter, nullptr, nullptr, 0},
            {V8NamedNodeMap::indexedPropertyGetter, nullptr, collectionIndexedPropertyEnumerator<NamedNodeMap, WrapperTypes::NamedNodeMap>, 0}, nullptr, {}};
}
// document.all (95) is the undetectable one.
constexpr TemplateAddition collectionAddition(WrapperType type) {
    // Passing UndetectableHTMLCollection turns the first flag on and HTMLCollection leaves it off;
    // the handlers are the same for both. The call handler must stay for the undetectable type,
    // because V8 accepts undetectable objects only when they are callable. The enumerator names
    // HTMLCollection whichever type is passed.
    return {type,
            type == WrapperTypes::UndetectableHTMLCollection,
            false,
            {V8HTMLCollection::namedPropertyGetter, nullptr, nullptr, 0},
            {V8HTMLCollection::indexedPropertyGetter, nullptr, collectionIndexedPropertyEnumerator<HTMLCollection, WrapperTypes::HTMLCollection>, 0},
            V8HTMLCollection::callAsFunction,
            {}};
}

}  // namespace WebCore

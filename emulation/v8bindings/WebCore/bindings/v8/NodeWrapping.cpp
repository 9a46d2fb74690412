/*
 * Chooses the interface number for a node and finds or makes the script wrappers of node lists,
 * collections and attribute maps. The choice goes by node type first, then by document kind or,
 * for an HTML element, by its name and tag. The three convert functions share one helper, which
 * asks the current DOM-object map before it makes, pairs and records a new wrapper.
 */
#include "WebCore/bindings/v8/NodeWrapping.h"

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "dom/HTMLCollection.h"
#include "dom/NamedNodeMap.h"
#include "dom/NodeList.h"

namespace WebCore {

namespace {

// The node-type table for nodes that are neither elements nor documents (index: node type).
constexpr WrapperType kTypeOfNodeType[] = {12, 0, 1, 13, 3, 10, 9, 14, 4, 0, 7, 6, 14, 12};

// The element tags whose interfaces have templates of their own; every other tag is HTMLElement.
struct TagType {
    const char* tag;
    WrapperType type;
};
constexpr TagType kTagTypes[] = {
    {"body", 15}, {"xml", 17}, {"object", 18}, {"applet", 19}, {"script", 20}, {"canvas", 21}, {"a", 24}, {"form", 25},
};

// The name's suffix is tested before the tag table, so "v:STROKE" gives 22 whatever its local
// name. A tag must match a row exactly: "a" gives 24, while "div" has no row and gives
// HTMLElement.
WrapperType htmlElementType(Element* element) {
    const String name = element->nodeName();
    if (name.endsWith(":STROKE"))
        return 22;
    if (name.endsWith(":SHAPE"))
        return 23;
    const String& tag = element->localName().string();
    for (const TagType& row : kTagTypes) {
        if (tag == row.tag)
            return row.type;
    }
    return WrapperTypes::HTMLElement;
}

// The first number picks the template; pointerType goes into field 0, where later reads and the
// release look for it.
template <typename T>
v8::Local<v8::Value> domObjectWrapper(v8::Local<v8::Context> context, WrapperType type, WrapperType pointerType, T* native) {
    v8::Isolate* isolate = context->GetIsolate();
    if (!native)
        return v8::Null(isolate);
    WrapperMap& map = DOMData::getCurrent().getStore().domObjectMap();
    // A native already in the map gets the same object again, so script comparisons by identity
    // hold.
    v8::Local<v8::Object> wrapper = map.get(isolate, native);
    if (!wrapper.IsEmpty())
        return wrapper;
    wrapper = instantiateWrapper(isolate, type);
    // Leaving before ref() means a failed creation keeps no reference.
    if (wrapper.IsEmpty())
        return v8::Undefined(isolate);
    native->ref();
    setDOMWrapper(wrapper, pointerType, native);
    setJSWrapperForDOMObject(isolate, native, wrapper);
    return wrapper;
}

}  // namespace

WrapperType nodeWrapperType(Node* node) {
    const int nodeType = node->nodeType();
    if (nodeType == Node::ELEMENT_NODE)
        return node->isHTMLElement() ? htmlElementType(static_cast<Element*>(node)) : WrapperTypes::Element;
    if (nodeType == Node::DOCUMENT_NODE)
        return static_cast<Document*>(node)->isHTMLDocument() ? WrapperTypes::HTMLDocument : WrapperTypes::Document;
    // The table has 14 entries, so negative types and those from 14 up give Node. A text node,
    // type 3, reads 13.
    if (nodeType < 0 || nodeType >= static_cast<int>(sizeof(kTypeOfNodeType) / sizeof(kTypeOfNodeType[0])))
        return WrapperTypes::Node;
    return kTypeOfNodeType[nodeType];
}

v8::Local<v8::Value> convertNodeListToV8Object(v8::Local<v8::Context> context, NodeList* list) {
    return domObjectWrapper(context, WrapperTypes::NodeList, WrapperTypes::NodeList, list);
}

v8::Local<v8::Value> convertCollectionToV8Object(v8::Local<v8::Context> context, HTMLCollection* collection) {
    // The document.all collection differs only in its template; its pointer type stays
    // HTMLCollection. A null collection is tested first and becomes null in the helper.
    const WrapperType type = collection && collection->type() == HTMLCollection::DocAll
                                 ? WrapperTypes::UndetectableHTMLCollection
                                 : WrapperTypes::HTMLCollection;
    return domObjectWrapper(context, type, WrapperTypes::HTMLCollection, collection);
}

v8::Local<v8::Value> convertNamedNodeMapToV8Object(v8::Local<v8::Context> context, NamedNodeMap* map) {
    return domObjectWrapper(context, WrapperTypes::NamedNodeMap, WrapperTypes::NamedNodeMap, map);
}

}  // namespace WebCore

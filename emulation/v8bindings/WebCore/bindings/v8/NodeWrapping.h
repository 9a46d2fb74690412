// Node wrappers: the found or new wrapper of a node (its interface chosen by node type, document
// kind and element tag), and the found or new wrapper of a node's list, collection or attribute map.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/WrapperType.h"
#include "platform/CountedPtr.h"

class Node;
class NodeList;
class HTMLCollection;
class NamedNodeMap;

namespace WebCore {

// The interface a node is wrapped with.
WrapperType nodeWrapperType(Node* node);

// Null for no node; the wrapper holds one reference on the node; undefined when none can be made.
v8::Local<v8::Value> convertNodeToV8Object(v8::Local<v8::Context> context, Node* node);

// The same for the lists (type 107), collections (96; document.all 95) and attribute maps (103),
// kept in the current DOM-object map.
v8::Local<v8::Value> convertNodeListToV8Object(v8::Local<v8::Context> context, NodeList* list);
v8::Local<v8::Value> convertCollectionToV8Object(v8::Local<v8::Context> context, HTMLCollection* collection);
v8::Local<v8::Value> convertNamedNodeMapToV8Object(v8::Local<v8::Context> context, NamedNodeMap* map);

}  // namespace WebCore

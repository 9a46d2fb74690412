// The interface a node is wrapped with (by node type, document kind and element tag; toV8 in
// V8Proxy.h makes the wrapper), and the found or new wrapper of a node's list, collection or
// attribute map.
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

// Null for no list; the wrapper holds one reference; undefined when none can be made. Lists are
// type 107, collections 96 (document.all 95), attribute maps 103, kept in the current DOM-object map.
v8::Local<v8::Value> convertNodeListToV8Object(v8::Local<v8::Context> context, NodeList* list);
v8::Local<v8::Value> convertCollectionToV8Object(v8::Local<v8::Context> context, HTMLCollection* collection);
v8::Local<v8::Value> convertNamedNodeMapToV8Object(v8::Local<v8::Context> context, NamedNodeMap* map);

}  // namespace WebCore

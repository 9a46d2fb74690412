// The callbacks of the Node, Text, NodeList, NamedNodeMap and HTMLCollection interfaces: node
// attributes and methods, the tree-changing methods, list items by index and name, and the
// collection's call form.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"

namespace WebCore {

namespace V8Node {
// These are function types, not pointer types, so one line below can declare many callbacks of the
// same shape. A definition must spell out a matching parameter list; a different one would define
// an overload and leave the declared function without a body.
typedef void Getter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
// The info is of type void, so a setter can throw but has no value to answer.
typedef void Setter(v8::Local<v8::Name>, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<void>&);
// The arguments come separately from the info, as a MethodArguments.
typedef void Method(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);

// All of these read from the holder's native Node. Those that answer a node or a string may answer
// null.
Getter nodeNameGetter, nodeValueGetter, nodeTypeGetter, parentNodeGetter, childNodesGetter, firstChildGetter,
    lastChildGetter, previousSiblingGetter, nextSiblingGetter, attributesGetter, ownerDocumentGetter,
    namespaceURIGetter, prefixGetter, localNameGetter, baseURIGetter, textContentGetter, parentElementGetter;
// Each passes the DOM exception code of its native call on to script.
Setter nodeValueSetter, prefixSetter, textContentSetter;
// Of these, insertBeforeCallback and appendChildCallback also report to the host before they
// change the tree.
Method insertBeforeCallback, replaceChildCallback, removeChildCallback, appendChildCallback, hasChildNodesCallback,
    cloneNodeCallback, normalizeCallback, isSupportedCallback, hasAttributesCallback, isSameNodeCallback,
    isEqualNodeCallback, lookupPrefixCallback, isDefaultNamespaceCallback, lookupNamespaceURICallback;
}  // namespace V8Node

namespace V8Text {
// Throws undefined for a negative offset or a holder that is not a text node.
void splitTextCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
}  // namespace V8Text

namespace V8NamedNodeMap {
void lengthGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void getNamedItemCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
// Answers the attribute that was replaced, not the new one.
void setNamedItemCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void removeNamedItemCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
// A negative index finds no attribute and does not throw.
void itemCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void getNamedItemNSCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void removeNamedItemNSCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
// Real properties and accessors win over attributes of the same name.
void namedPropertyGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info);
void indexedPropertyGetter(uint32_t index, const v8::PropertyCallbackInfo<v8::Value>& info);
}  // namespace V8NamedNodeMap

namespace V8NodeFilter {
// Always throws undefined.
void acceptNodeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
}  // namespace V8NodeFilter

namespace V8NodeList {
void lengthGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
// Throws undefined for a negative index.
void itemCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
// Answers "length" itself before looking for a node of that name.
void namedPropertyGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info);
void indexedPropertyGetter(uint32_t index, const v8::PropertyCallbackInfo<v8::Value>& info);
}  // namespace V8NodeList

namespace V8HTMLCollection {
void lengthGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
// Takes an index or a name; without an argument it answers nothing.
void itemCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
// Takes its argument as a name only. Several matches give a static list.
void namedItemCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
// Converts its argument to a String and answers undefined.
void tagsCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void namedPropertyGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info);
void indexedPropertyGetter(uint32_t index, const v8::PropertyCallbackInfo<v8::Value>& info);
// Takes the raw V8 arguments: one works like item, while a name and a number n pick the n-th
// match, counted from 0.
void callAsFunction(const v8::FunctionCallbackInfo<v8::Value>& info);
}  // namespace V8HTMLCollection

}  // namespace WebCore

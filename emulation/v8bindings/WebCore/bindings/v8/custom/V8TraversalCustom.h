// The callbacks of NodeIterator and TreeWalker. The four traversal accessors (root, whatToShow,
// filter, expandEntityReferences) serve both; the moves answer the node reached or null.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"

namespace WebCore {

namespace V8Traversal {
typedef void Getter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
Getter rootGetter, whatToShowGetter, filterGetter, expandEntityReferencesGetter;
}  // namespace V8Traversal

namespace V8NodeIterator {
typedef void Method(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
void referenceNodeGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void pointerBeforeReferenceNodeGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
// A detached iterator throws undefined.
Method nextNodeCallback, previousNodeCallback, detachCallback;
}  // namespace V8NodeIterator

namespace V8TreeWalker {
typedef void Method(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
void currentNodeGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
// Anything but a node becomes null, which the walker refuses: the script receives undefined thrown.
void currentNodeSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
Method firstChildCallback, lastChildCallback, previousSiblingCallback, nextSiblingCallback, previousNodeCallback,
    nextNodeCallback;
}  // namespace V8TreeWalker

}  // namespace WebCore

// What Location and History share: the access check that lets scripts reach only objects that
// belong to a frame, and the search for such an object in a receiver's prototype chain.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/WrapperType.h"

namespace WebCore {

class FrameBoundObject;

// Access check of the frame-bound types, as their additions install it (their type reaches it
// through accessCheckType). Refuses objects without a frame.
bool frameAccessCheck(v8::Local<v8::Context> accessingContext, v8::Local<v8::Object> accessed, v8::Local<v8::Value> data);

// The first instance of the type's template in the receiver's prototype chain (the receiver
// itself included); empty when there is none.
v8::Local<v8::Object> instanceInPrototypeChain(v8::Isolate* isolate, v8::Local<v8::Value> receiver, WrapperType type);

// The frame-bound native of the first instance of the type's template in the receiver's prototype
// chain; null when there is none or it holds no native.
FrameBoundObject* frameBoundObjectOf(v8::Isolate* isolate, v8::Local<v8::Object> receiver, WrapperType type);

}  // namespace WebCore

// The wrapper of a DOM object (a native kept in the DOM-object map): found in the current store's
// map, or made from the type's template, paired with the native (which gains the reference the
// wrapper holds) and recorded, so repeated conversions of one native answer one object.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/WrapperType.h"

namespace WebCore {

// A new instance of the type's template, not yet paired with a native; empty when none can be made.
v8::Local<v8::Object> instantiateDOMWrapper(v8::Isolate* isolate, WrapperType type);
// The recorded wrapper of the native, or empty.
v8::Local<v8::Object> existingDOMObjectWrapper(v8::Isolate* isolate, void* native);
// Pairs and records a new wrapper of the native.
void recordDOMObjectWrapper(v8::Isolate* isolate, v8::Local<v8::Object> wrapper, WrapperType type, void* native);

// JS null for a null native; empty when no wrapper can be made.
template <typename T>
v8::Local<v8::Value> toV8DOMObject(v8::Isolate* isolate, WrapperType type, T* native) {
    if (!native)
        return v8::Null(isolate);
    v8::Local<v8::Object> wrapper = existingDOMObjectWrapper(isolate, native);
    if (!wrapper.IsEmpty())
        return wrapper;
    wrapper = instantiateDOMWrapper(isolate, type);
    if (wrapper.IsEmpty())
        return {};
    native->ref();
    recordDOMObjectWrapper(isolate, wrapper, type, native);
    return wrapper;
}

// The same for a native the caller made or copied: its reference is released once the wrapper
// holds its own.
template <typename T>
v8::Local<v8::Value> toV8AdoptedDOMObject(v8::Isolate* isolate, WrapperType type, T* adopted) {
    v8::Local<v8::Value> wrapper = toV8DOMObject(isolate, type, adopted);
    if (adopted)
        adopted->deref();
    return wrapper;
}

}  // namespace WebCore

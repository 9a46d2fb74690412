// Wrapper fields: pairing a new wrapper with its native, and the checked read every callback uses
// to get its native back. An object made by calling an interface's constructor from script, or a
// plain object whose prototype chain holds a wrapper, has no native of the expected kind: the read
// answers null and the callback answers undefined.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/WrapperType.h"

namespace WebCore {

// Field 1 the native pointer, then field 0 the pointer type.
void setDOMWrapper(v8::Local<v8::Object> wrapper, WrapperType pointerType, void* native);

// The native pointer of field 1, or null when the object has no such field or it holds none.
void* convertToNative(v8::Local<v8::Object> object);

// The native of a callback's holder when the holder is a wrapper whose field 0 names pointerType
// and whose field 1 holds a pointer; otherwise null.
void* checkedNativeOf(v8::Local<v8::Object> holder, WrapperType pointerType);

template <typename T>
T* nativeOfHolder(v8::Local<v8::Object> holder, WrapperType pointerType) {
    return static_cast<T*>(checkedNativeOf(holder, pointerType));
}

}  // namespace WebCore

// What hand-written callbacks take from their holder and arguments: the holder's native (no native
// of the pointer type: nothing is done and the answer stays undefined), and a node argument.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/NativeOfHolder.h"

class Node;

namespace WebCore {

// Calls `call` with the holder's native when it has one. Serves accessors and methods alike.
template <typename T, WrapperType PointerType, typename Info, typename Call>
void withHolderNative(const Info& info, Call call) {
    if (T* native = nativeOfHolder<T>(info.Holder(), PointerType))
        call(native);
}

// The native of an instance of the node interface's template (Node: any node wrapper); null for
// any other value.
Node* nodeArgument(v8::Isolate* isolate, v8::Local<v8::Value> value, WrapperType interface = WrapperTypes::Node);

}  // namespace WebCore

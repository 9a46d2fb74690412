// The holder's node as the class an interface serves: null for a holder without a node native (an
// object made by calling the interface's constructor) or with a node of another class. With it, the
// String member getter of node interfaces.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "dom/Node.h"

namespace WebCore {

template <typename T>
T* nodeOfHolder(v8::Local<v8::Object> holder) {
    return dynamic_cast<T*>(nativeOfHolder<Node>(holder, WrapperTypes::Node));
}

// A String member of the holder's node (by value or by reference), the null String answered as
// null or as "".
template <typename T, auto Get, NullStringAs Form>
void nodeStringGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    try {
        T* node = nodeOfHolder<T>(info.Holder());
        if (!node)
            return;
        const String value = (node->*Get)();
        if (Form == NullStringAs::null)
            info.GetReturnValue().Set(V8Conversions::toV8StringOrNull(info.GetIsolate(), value));
        else
            info.GetReturnValue().Set(V8Conversions::toV8String(info.GetIsolate(), value).FromMaybe(v8::Local<v8::String>()));
    } catch (...) {
        info.GetReturnValue().SetUndefined();
    }
}

}  // namespace WebCore

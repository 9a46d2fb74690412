// The holder's node as the class an interface serves: null for a holder without a node native (an
// object made by calling the interface's constructor) or with a node of another class. With it, the
// member accessors of node interfaces: a String member (written with the null check), a boolean
// and an integer (written with the int32 conversion). A holder without its node reads undefined
// and writes nothing.
#pragma once

#include <v8.h>


#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/custom/V8BinaryData.h"
#include "dom/Node.h"

namespace WebCore {

template <typename T>
T* nodeOfHolder(v8::Local<v8::Object> holder) {
    return dynamic_cast<T*>(nativeOfHolder<Node>(holder, WrapperTypes::Node));
}

// Runs work with the holder's node of class T; nothing without one.
template <typename T, typename Info, typename Work>
void withNodeOfHolder(const Info& info, Work work) {
    if (T* node = nodeOfHolder<T>(info.Holder()))
        work(node);
}

// A String member of the holder's node (by value or by reference), the null String answered as
// null or as "".
template <typename T, auto Get, NullStringAs Form>
void nodeStringGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNodeOfHolder<T>(info, [&](T* node) { setStringResult(info, (node->*Get)(), Form); });
}

template <typename T, auto Set>
void nodeStringSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    withNodeOfHolder<T>(info, [&](T* node) { (node->*Set)(V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value)); });
}

template <typename T, auto Get>
void nodeBooleanGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNodeOfHolder<T>(info, [&](T* node) { info.GetReturnValue().Set(static_cast<bool>((node->*Get)())); });
}

template <typename T, auto Set>
void nodeBooleanSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    withNodeOfHolder<T>(info, [&](T* node) { (node->*Set)(value->BooleanValue(info.GetIsolate())); });
}

template <typename T, auto Get>
void nodeIntegerGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNodeOfHolder<T>(info, [&](T* node) { info.GetReturnValue().Set(static_cast<int32_t>((node->*Get)())); });
}

// A conversion that throws leaves its exception for the script and writes nothing.
template <typename T, auto Set>
void nodeIntegerSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    withNodeOfHolder<T>(info, [&](T* node) {
        int32_t number = 0;
        if (binarydata::int32Of(info.GetIsolate()->GetCurrentContext(), value).To(&number))
            (node->*Set)(number);
    });
}

}  // namespace WebCore

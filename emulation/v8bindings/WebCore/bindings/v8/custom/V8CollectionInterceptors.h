// The array-like access of list interfaces: items by index, the indices for for-in, and items by
// name. Instantiated per list class; `ItemType` is the WrapperType of the items. Lookups answer new
// copies (reference count 1), which the wrapper adopts. A holder without a list of the expected kind
// intercepts nothing.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8Conversions.h"

namespace WebCore {

template <typename List, WrapperType ListType, WrapperType ItemType>
void collectionIndexedPropertyGetter(uint32_t index, const v8::PropertyCallbackInfo<v8::Value>& info) {
    List* list = nativeOfHolder<List>(info.Holder(), ListType);
    auto* item = list ? list->item(index) : nullptr;
    if (!item)
        return;
    v8::Local<v8::Value> wrapper = V8DOMWrapper::convertAdoptedToV8Object(info.GetIsolate(), ItemType, item);
    if (!wrapper.IsEmpty())
        info.GetReturnValue().Set(wrapper);
}

template <typename List, WrapperType ListType>
void collectionIndexedPropertyEnumerator(const v8::PropertyCallbackInfo<v8::Array>& info) {
    List* list = nativeOfHolder<List>(info.Holder(), ListType);
    if (!list)
        return;
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    const unsigned length = list->length();
    v8::Local<v8::Array> indices = v8::Array::New(isolate, static_cast<int>(length));
    for (unsigned i = 0; i < length; ++i) {
        if (!indices->Set(context, i, v8::Integer::NewFromUnsigned(isolate, i)).FromMaybe(false))
            return;
    }
    info.GetReturnValue().Set(indices);
}

template <typename List, WrapperType ListType, WrapperType ItemType>
void collectionNamedPropertyGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    v8::Local<v8::Object> holder = info.Holder();
    if (!name->IsString())
        return;
    v8::Local<v8::Value> real;
    if (holder->GetRealNamedPropertyInPrototypeChain(context, name).ToLocal(&real)) {
        info.GetReturnValue().Set(real);
        return;
    }
    if (holder->HasRealNamedCallbackProperty(context, name).FromMaybe(true))
        return;
    List* list = nativeOfHolder<List>(holder, ListType);
    if (!list)
        return;
    auto* item = list->namedItem(V8Conversions::toWebCoreString(isolate, name));
    if (!item)
        return;
    v8::Local<v8::Value> wrapper = V8DOMWrapper::convertAdoptedToV8Object(isolate, ItemType, item);
    if (!wrapper.IsEmpty())
        info.GetReturnValue().Set(wrapper);
}

}  // namespace WebCore

// The hand-written callbacks of the navigator and of its MIME-type and plug-in lists: the list
// getters (one wrapper per list), and item, namedItem and refresh.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/MethodArguments.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "engine/caught_exception.h"

namespace WebCore {
namespace V8NavigatorCustom {

void pluginsAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void mimeTypesAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
// Converts its argument to a boolean and drops it.
void refreshMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);

// The item at the int32 conversion of argument 0, taken as unsigned; null past the end.
template <typename List, WrapperType ListType, WrapperType ItemType>
void itemMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    List* list = nativeOfHolder<List>(info.Holder(), ListType);
    if (!list)
        return;
    v8::Isolate* isolate = info.GetIsolate();
    v8::TryCatch conversion(isolate);
    bool ok = true;
    const int32_t index = V8Conversions::toInt32(isolate, args[0], ok);
    if (conversion.HasCaught()) {
        kova::rethrowCaught(conversion);
        return;
    }
    v8::Local<v8::Value> wrapper = V8DOMWrapper::convertAdoptedToV8Object(isolate, ItemType, list->item(static_cast<uint32_t>(index)));
    if (!wrapper.IsEmpty())
        info.GetReturnValue().Set(wrapper);
}

// The first item of that name (argument 0 as a String); null when none.
template <typename List, WrapperType ListType, WrapperType ItemType>
void namedItemMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    List* list = nativeOfHolder<List>(info.Holder(), ListType);
    if (!list)
        return;
    v8::Isolate* isolate = info.GetIsolate();
    String name = V8Conversions::toWebCoreString(isolate, args[0]);
    if (isolate->IsExecutionTerminating())
        return;
    v8::Local<v8::Value> wrapper = V8DOMWrapper::convertAdoptedToV8Object(isolate, ItemType, list->namedItem(name));
    if (!wrapper.IsEmpty())
        info.GetReturnValue().Set(wrapper);
}

}  // namespace V8NavigatorCustom
}  // namespace WebCore

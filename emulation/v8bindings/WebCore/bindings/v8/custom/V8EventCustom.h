// The hand-written callbacks of Event: its flag accessors, targets, time stamp and methods.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "dom/Event.h"

namespace WebCore {
namespace V8EventCustom {

// The flag is a template argument, so each instance is a plain function with the signature V8
// expects of an accessor and needs no callback data. It suits only const members that return bool;
// a holder without an event leaves the result unset.
template <bool (::Event::*Flag)() const>
void flagGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (::Event* event = nativeOfHolder<::Event>(info.Holder(), WrapperTypes::Event))
        info.GetReturnValue().Set((event->*Flag)());
}

void targetAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void currentTargetAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void timeStampAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
// This pair is written by hand because it shows the event's prevented flag negated, which
// flagGetter cannot do.
void returnValueAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void returnValueAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
// Takes any value by its truthiness.
void cancelBubbleAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);

// Both methods ignore their arguments and answer undefined, with or without an event behind the
// holder.
void stopPropagationMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&);
void preventDefaultMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&);

}  // namespace V8EventCustom
}  // namespace WebCore

// The hand-written callbacks of the location object: its href accessor, the part getters, the
// reload and assign accessors, and the replace, toString and valueOf methods.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"
#include "platform/String.h"

namespace WebCore {

class FrameBoundObject;

namespace V8LocationCustom {

void hrefAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void reloadAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void assignAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);

void assignMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&);
// Reports ("replace", "Location", [url]) and gives the document the new URL; answers the location.
void replaceMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void toStringMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&);
void valueOfMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&);

// A part of the holder's URL as a script string; undefined without a native.
void answerPart(const v8::PropertyCallbackInfo<v8::Value>& info, String (*part)(const FrameBoundObject&));

template <String (*Part)(const FrameBoundObject&)>
void partGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerPart(info, Part);
}

}  // namespace V8LocationCustom
}  // namespace WebCore

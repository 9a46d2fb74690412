// Script callbacks of the anchor, canvas and form interfaces: the anchor's completed href and its
// click mark, the canvas's fixed size and its 2D context, the form's collection and submit mark.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"

namespace WebCore {

namespace V8HTMLAnchorElement {
void hrefAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void toStringCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
// Sets the clicked mark and answers the anchor; nothing is dispatched or navigated.
void clickCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
}  // namespace V8HTMLAnchorElement

namespace V8HTMLCanvasElement {
// width and height: the value's 32-bit integer conversion is taken and dropped.
void sizeAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
// The 2D context for exactly "2d" (the same wrapper every time), null otherwise.
void getContextCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
}  // namespace V8HTMLCanvasElement

namespace V8HTMLFormElement {
// Sets the submitted mark and answers the form; nothing is sent.
void submitCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
}  // namespace V8HTMLFormElement

}  // namespace WebCore

// The history object's method accessors: back, forward and go, which do nothing when called.
#pragma once

#include <v8.h>

namespace WebCore {
namespace V8HistoryCustom {

void backAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void forwardAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void goAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);

}  // namespace V8HistoryCustom
}  // namespace WebCore

// Script callbacks of ArrayBuffer: the constructor, byteLength and slice.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"

namespace WebCore {

struct V8ArrayBuffer {
    static void constructorCallback(const v8::FunctionCallbackInfo<v8::Value>& info);
    static void byteLengthGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
    static void slice(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
};

}  // namespace WebCore

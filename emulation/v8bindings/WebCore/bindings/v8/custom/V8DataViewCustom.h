// Script callbacks of DataView: the constructor and the get and set methods, one template per
// access width and signedness.
#pragma once

#include <v8.h>

#include <cstdint>

#include "WebCore/bindings/v8/MethodArguments.h"

namespace WebCore {

struct V8DataView {
    static void constructorCallback(const v8::FunctionCallbackInfo<v8::Value>& info);

    // T is the stored type: int8_t, uint8_t, int16_t, uint16_t, int32_t, float or double.
    template <typename T>
    static void get(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
    template <typename T>
    static void set(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
};

}  // namespace WebCore

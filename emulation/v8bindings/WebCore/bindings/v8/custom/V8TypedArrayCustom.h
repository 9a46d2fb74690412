// Script callbacks of the eight typed arrays: one template instantiated per WrapperType (119 to
// 126) with its element type, name and read and write rules.
#pragma once

#include <v8.h>

#include <cstdint>

#include "WebCore/bindings/v8/MethodArguments.h"
#include "WebCore/bindings/v8/WrapperType.h"
#include "platform/buffers/TypedArrays.h"

namespace WebCore {

template <WrapperType Type>
struct TypedArrayKind;

#define LUMO_TYPED_ARRAY_KIND(TYPE, ARRAY, NAME)    \
    template <>                                     \
    struct TypedArrayKind<TYPE> {                   \
        using Array = ARRAY;                        \
        static constexpr const char* name = NAME;   \
    };
LUMO_TYPED_ARRAY_KIND(119, Int8Array, "Int8Array")
LUMO_TYPED_ARRAY_KIND(120, Int16Array, "Int16Array")
LUMO_TYPED_ARRAY_KIND(121, Int32Array, "Int32Array")
LUMO_TYPED_ARRAY_KIND(122, Uint8Array, "Uint8Array")
LUMO_TYPED_ARRAY_KIND(123, Uint16Array, "Uint16Array")
LUMO_TYPED_ARRAY_KIND(124, Uint32Array, "Uint32Array")
LUMO_TYPED_ARRAY_KIND(125, Float32Array, "Float32Array")
LUMO_TYPED_ARRAY_KIND(126, Float64Array, "Float64Array")
#undef LUMO_TYPED_ARRAY_KIND

constexpr WrapperType kFirstTypedArray = 119;
constexpr WrapperType kLastTypedArray = WrapperTypes::Float64Array;

inline bool isTypedArrayType(WrapperType type) { return type >= kFirstTypedArray && type <= kLastTypedArray; }
// Element size of a typed-array type; 0 for any other type.
unsigned typedArrayElementSize(WrapperType type);

template <WrapperType Type>
struct V8TypedArray {
    static void constructorCallback(const v8::FunctionCallbackInfo<v8::Value>& info);
    static void indexedGetter(uint32_t index, const v8::PropertyCallbackInfo<v8::Value>& info);
    static void indexedSetter(uint32_t index, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<v8::Value>& info);
    static void subarray(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
    static void set(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
};

// The attributes all eight share.
struct V8TypedArrayAttributes {
    static void bufferGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
    static void byteOffsetGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
    static void lengthGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
};

}  // namespace WebCore

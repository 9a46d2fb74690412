// The rows of ArrayBuffer, DataView and the eight typed arrays, and their template additions
// (a call-as-function handler answering the called object; indexed access for typed arrays).
#pragma once

#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/V8ArrayBufferCustom.h"
#include "WebCore/bindings/v8/custom/V8BinaryData.h"
#include "WebCore/bindings/v8/custom/V8DataViewCustom.h"
#include "WebCore/bindings/v8/custom/V8TypedArrayCustom.h"

namespace WebCore {

// The null setter makes byteLength read-only for script.
inline constexpr AttributeRow kArrayBufferAttributes[] = {
    {"byteLength", V8ArrayBuffer::byteLengthGetter, nullptr, 0, kDefaultAccess, 0, 0},
};
inline constexpr MethodRow kArrayBufferMethods[] = {
    {"slice", V8ArrayBuffer::slice, kDontDelete, {}},
};
// The counts are fixed at compile time: adding or removing a row stops the build until the number
// here is changed too.
static_assert(sizeof(kArrayBufferAttributes) / sizeof(AttributeRow) == 1 &&
                  sizeof(kArrayBufferMethods) / sizeof(MethodRow) == 1,
              "ArrayBuffer: one attribute, one method");

// Setters of one width share the signed instantiation, since both signs store the same bits: 200
// and -56 are both the byte 0xC8. Reading does depend on the sign, so getInt8 and getUint8 need
// separate ones to answer -56 or 200 for that byte.
inline constexpr MethodRow kDataViewMethods[] = {
    {"getInt8", V8DataView::get<int8_t>, kDontDelete, {}},
    {"getUint8", V8DataView::get<uint8_t>, kDontDelete, {}},
    {"getInt16", V8DataView::get<int16_t>, kDontDelete, {}},
    {"getUint16", V8DataView::get<uint16_t>, kDontDelete, {}},
    {"getInt32", V8DataView::get<int32_t>, kDontDelete, {}},
    {"getUint32", V8DataView::get<int32_t>, kDontDelete, {}},
    {"getFloat32", V8DataView::get<float>, kDontDelete, {}},
    {"getFloat64", V8DataView::get<double>, kDontDelete, {}},
    {"setInt8", V8DataView::set<int8_t>, kDontDelete, {}},
    {"setUint8", V8DataView::set<int8_t>, kDontDelete, {}},
    {"setInt16", V8DataView::set<int16_t>, kDontDelete, {}},
    {"setUint16", V8DataView::set<int16_t>, kDontDelete, {}},
    {"setInt32", V8DataView::set<int32_t>, kDontDelete, {}},
    {"setUint32", V8DataView::set<int32_t>, kDontDelete, {}},
    {"setFloat32", V8DataView::set<float>, kDontDelete, {}},
    {"setFloat64", V8DataView::set<double>, kDontDelete, {}},
};
static_assert(sizeof(kDataViewMethods) / sizeof(MethodRow) == 16, "DataView: sixteen methods");

// One table serves all typed arrays, because these getters do not depend on the element type.
inline constexpr AttributeRow kTypedArrayAttributes[] = {
    {"buffer", V8TypedArrayAttributes::bufferGetter, nullptr, 0, kDefaultAccess, 0, 0},
    {"byteOffset", V8TypedArrayAttributes::byteOffsetGetter, nullptr, 0, kDefaultAccess, 0, 0},
    {"length", V8TypedArrayAttributes::lengthGetter, nullptr, 0, kDefaultAccess, 0, 0},
};
// A row holds a plain function pointer with no room for a type number, so the number is a template
// argument and each type gets its own table.
template <WrapperType Type>
inline constexpr MethodRow kTypedArrayMethods[] = {
    {"subarray", V8TypedArray<Type>::subarray, kDontDelete, {}},
    {"set", V8TypedArray<Type>::set, kDontDelete, {}},
};
// Type 119 speaks for the others: the method table has the same two rows whatever the type.
static_assert(sizeof(kTypedArrayAttributes) / sizeof(AttributeRow) == 3 &&
                  sizeof(kTypedArrayMethods<119>) / sizeof(MethodRow) == 2,
              "typed arrays: three attributes, two methods");

inline constexpr InterfaceMembers kArrayBufferMembers = {V8ArrayBuffer::constructorCallback, kArrayBufferAttributes,
                                                         kArrayBufferMethods, {}};
// The empty second member is the attribute slot, as DataView brings no attribute rows here.
inline constexpr InterfaceMembers kDataViewMembers = {V8DataView::constructorCallback, {}, kDataViewMethods, {}};
// Only the constructor and the methods vary with the type.
template <WrapperType Type>
inline constexpr InterfaceMembers kTypedArrayMembers = {V8TypedArray<Type>::constructorCallback, kTypedArrayAttributes,
                                                        kTypedArrayMethods<Type>, {}};

// The additions: calling an instance answers the instance; typed arrays intercept their elements.
constexpr TemplateAddition binaryDataAddition(WrapperType type) {
    // Both groups of interceptors stay null, so property access on these objects is not
    // intercepted; only the call handler is set.
    return {type, false, false, {nullptr, nullptr, nullptr, 0}, {nullptr, nullptr, nullptr, 0},
            binarydata::callAnswersHolder, {}};
}
// The type has to be a compile-time constant here, since it selects the callbacks, whereas
// binaryDataAddition() takes it as an ordinary argument.
template <WrapperType Type>
constexpr TemplateAddition typedArrayAddition() {
    // The first interceptor group stays empty and the second gets the indexed getter and setter,
    // so a[0] reaches V8TypedArray<Type> while named properties take the normal path.
    return {Type,
            false,
            false,
            {nullptr, nullptr, nullptr, 0},
            {V8TypedArray<Type>::indexedGetter, V8TypedArray<Type>::indexedSetter, nullptr, 0},
            binarydata::callAnswersHolder,
            {}};
}

}  // namespace WebCore

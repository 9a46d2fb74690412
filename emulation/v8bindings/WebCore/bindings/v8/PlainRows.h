// The common row shapes: an instance accessor with data 0, default access and no property
// attribute (read-only without a setter), and a DontDelete prototype method whose arguments may
// be typed.
#pragma once

#include "WebCore/bindings/v8/WrapperDescriptor.h"

namespace WebCore {
namespace plainrows {

constexpr AttributeRow row(const char* name, v8::AccessorNameGetterCallback getter,
                           v8::AccessorNameSetterCallback setter = nullptr) {
    return {name, getter, setter, 0, kDefaultAccess, 0, 0};
}
constexpr MethodRow method(const char* name, BindingMethod callback, RowSpan<WrapperType> argumentTypes = {}) {
    return {name, callback, kDontDelete, argumentTypes};
}

}  // namespace plainrows
}  // namespace WebCore

// The component probe of the body and VML elements: isComponentInstalled reports its boolean, Date,
// string and number arguments, lower-cased, under the element's object name and answers true. It
// needs no native element.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"

namespace WebCore {

void reportComponentInstalled(const v8::FunctionCallbackInfo<v8::Value>& info, const char* objectName);

template <const char* ObjectName>
void isComponentInstalledMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    reportComponentInstalled(info, ObjectName);
}

// The method row: on the instance template, not deletable.
template <const char* ObjectName>
constexpr MethodRow isComponentInstalledRow() {
    return {"isComponentInstalled", isComponentInstalledMethod<ObjectName>, kDontDelete, {}, 1};
}

}  // namespace WebCore

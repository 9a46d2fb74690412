// The isComponentInstalled probe of the body and VML interfaces: every call is reported with its
// boolean, Date, string and number arguments (lower-cased, narrowed) under the interface's object
// name, and answers true. It reads no native, so a receiver without one reports as usual.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"

namespace WebCore {

void reportComponentProbe(const v8::FunctionCallbackInfo<v8::Value>& info, const char* objectName);

template <const char* ObjectName>
void isComponentInstalledMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    reportComponentProbe(info, ObjectName);
}

}  // namespace WebCore

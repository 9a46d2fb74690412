// The VML shape and stroke elements: every property of their chains answers the element itself, and
// writes at the chain ends are reported under the chain's names. Nothing is stored.
#pragma once

#include <v8.h>

namespace WebCore {

// The holder's element wrapper; undefined for a holder without an element.
void vmlSelfGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);

// Reports the value as one narrowed string (null and a throwing conversion give "").
void reportVMLWrite(const v8::PropertyCallbackInfo<void>& info, v8::Local<v8::Value> value, const char* name,
                    const char* objectName);

template <const char* Name, const char* ObjectName>
void vmlReportingSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    reportVMLWrite(info, value, Name, ObjectName);
}

}  // namespace WebCore

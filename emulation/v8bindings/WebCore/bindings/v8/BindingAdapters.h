// The row shapes of the attribute and method tables, as adapter templates: each reads its native
// through the checked holder read (no native of the expected kind: undefined), converts by the
// conversion rules; the callback guard of the template builder (InterfaceTemplates.h) ends any C++
// exception of theirs.
//   fixedValueGetter<V>                      a fixed member (null, true, false, 0, 1, "", undefined)
//   stringGetter<T, P, &T::f, form>          a String member, null answered as null or as ""
//   intGetter<T, P, &T::f>                   an integer member
//   stringSetter<T, P, &T::set>              a String member written with the null check
//   ignoringStringSetter                     converts the value to a String and drops it
//   ignoringSetter                           drops the value unconverted
//   fixedResultMethod<V>                     a method that answers a fixed value
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "dom/Element.h"
#include "dom/ExceptionCode.h"

namespace WebCore {

enum class FixedValue { null, trueValue, falseValue, zero, one, emptyString, undefined };

void setFixedValue(v8::ReturnValue<v8::Value> result, FixedValue value);
// A positive DOM exception code throws the script value undefined; 0 and below are no exception.
bool throwIfDOMException(v8::Isolate* isolate, ExceptionCode code);

// A String result: the null String as null or as "".
inline void setStringResult(const v8::PropertyCallbackInfo<v8::Value>& info, const String& value, NullStringAs form) {
    info.GetReturnValue().Set(V8Conversions::toV8StringResult(info.GetIsolate(), value, form));
}

template <FixedValue V>
void fixedValueGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    setFixedValue(info.GetReturnValue(), V);
}

template <FixedValue V>
void fixedResultMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    setFixedValue(info.GetReturnValue(), V);
}

template <typename T, WrapperType P, String (T::*Get)() const, NullStringAs Form>
void stringGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    T* native = nativeOfHolder<T>(info.Holder(), P);
    if (!native)
        return;
    setStringResult(info, (native->*Get)(), Form);
}

template <typename T, WrapperType P, int (T::*Get)() const>
void intGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (T* native = nativeOfHolder<T>(info.Holder(), P))
        info.GetReturnValue().Set((native->*Get)());
}

template <typename T, WrapperType P, void (T::*Set)(const String&)>
void stringSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    if (T* native = nativeOfHolder<T>(info.Holder(), P))
        (native->*Set)(V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value));
}

void ignoringStringSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
inline void ignoringSetter(v8::Local<v8::Name>, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<void>&) {}

}  // namespace WebCore

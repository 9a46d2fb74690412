/*
 * Implements the parts of the adapters that need no template: one switch through which both fixed
 * getters and fixed methods set their result, the step from a DOM exception code to a script
 * throw, and the setter that discards its value.
 */
#include "WebCore/bindings/v8/BindingAdapters.h"

namespace WebCore {

void setFixedValue(v8::ReturnValue<v8::Value> result, FixedValue value) {
    switch (value) {
    case FixedValue::null:
        result.SetNull();
        break;
    case FixedValue::trueValue:
        result.Set(true);
        break;
    case FixedValue::falseValue:
        result.Set(false);
        break;
    case FixedValue::zero:
        result.Set(0);
        break;
    case FixedValue::one:
        result.Set(1);
        break;
    case FixedValue::emptyString:
        result.SetEmptyString();
        break;
    case FixedValue::undefined:
        result.SetUndefined();
        break;
    }
}

bool throwIfDOMException(v8::Isolate* isolate, ExceptionCode code) {
    if (code <= 0)
        return false;
    isolate->ThrowException(v8::Undefined(isolate));
    // True means an exception is now pending in the isolate, so the caller should return without
    // doing further work.
    return true;
}

void ignoringStringSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    // The result is dropped on purpose; only the effects of the conversion itself remain.
    V8Conversions::toWebCoreString(info.GetIsolate(), value);
}

}  // namespace WebCore

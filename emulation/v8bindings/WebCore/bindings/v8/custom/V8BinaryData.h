// What the ArrayBuffer, DataView and typed-array bindings share: pairing a native with a wrapper
// in the active-object map, the error they throw, and the argument conversions that leave a
// throwing conversion's exception pending (an empty result then ends the call).
#pragma once

#include <v8.h>

#include <cstdint>
#include <utility>

#include "WebCore/bindings/v8/MethodArguments.h"
#include "WebCore/bindings/v8/WrapperType.h"
#include "platform/CountedPtr.h"
#include "platform/buffers/ArrayBuffer.h"

namespace WebCore {

// Array buffers and the views the bindings make stay below this many bytes.
constexpr uint64_t kMaxBinaryDataBytes = 0x7FFFFFFF;

namespace binarydata {

// Field 1 the native, field 0 the type, the native's reference handed to the wrapper, and the
// pair recorded in the current active-object map.
void recordActiveWrapper(v8::Isolate* isolate, v8::Local<v8::Object> wrapper, WrapperType type, void* native);

template <typename T>
void adoptIntoWrapper(v8::Isolate* isolate, v8::Local<v8::Object> wrapper, WrapperType type, CountedPtr<T> native) {
    recordActiveWrapper(isolate, wrapper, type, native.releaseRef());
}

// A new instance of the type's template whose constructor does not run; empty when none can be made.
v8::MaybeLocal<v8::Object> newInstanceOf(v8::Local<v8::Context> context, WrapperType type);

// The native's wrapper in the current active-object map, or empty.
v8::Local<v8::Object> foundActiveWrapper(v8::Isolate* isolate, void* native);

// The found or new wrapper of a native in the current active-object map; undefined when no
// wrapper can be made.
template <typename T>
v8::Local<v8::Value> activeWrapperOf(v8::Local<v8::Context> context, WrapperType type, CountedPtr<T> native) {
    v8::Isolate* isolate = context->GetIsolate();
    v8::Local<v8::Object> wrapper = foundActiveWrapper(isolate, native.get());
    if (!wrapper.IsEmpty())
        return wrapper;
    if (!newInstanceOf(context, type).ToLocal(&wrapper))
        return v8::Undefined(isolate);
    adoptIntoWrapper(isolate, wrapper, type, std::move(native));
    return wrapper;
}

// Throws a ReferenceError with the message; the callback then answers undefined.
void throwReferenceError(v8::Isolate* isolate, const char* message);
void throwReferenceError(v8::Isolate* isolate, const char* prefix, const char* message);

// The value's number; empty when its conversion threw or was stopped.
v8::Maybe<double> numberOf(v8::Local<v8::Context> context, v8::Local<v8::Value> value);
// The script int32 conversion of the value; empty when its conversion threw or was stopped.
v8::Maybe<int32_t> int32Of(v8::Local<v8::Context> context, v8::Local<v8::Value> value);

// The begin and, with exactly two arguments, the end of slice and subarray (int32 conversions);
// false when a conversion threw or was stopped.
struct RangeArguments {
    int32_t begin = 0;
    int32_t end = 0;
    bool hasEnd = false;
};
bool rangeArgumentsOf(v8::Local<v8::Context> context, const MethodArguments& args, RangeArguments& range);

// Whether the value is an instance of the type's template.
bool isInstanceOf(v8::Isolate* isolate, v8::Local<v8::Value> value, WrapperType type);

// Gives back to the engine's external-memory count what a constructed buffer or a pixel array
// added to it, when that memory is freed.
WTF::ArrayBufferDeallocationObserver& externalMemoryObserver();

// Answers the called object itself: the call-as-function handler of the ten instance templates.
void callAnswersHolder(const v8::FunctionCallbackInfo<v8::Value>& info);

}  // namespace binarydata

}  // namespace WebCore

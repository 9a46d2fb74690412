/*
 * Pairs native objects with their script wrappers, converts script values to numbers without
 * losing a pending exception, and keeps the engine's count of external memory in step with freed
 * buffers. A wrapper made by newInstanceOf becomes findable through foundActiveWrapper once
 * recordActiveWrapper has stored the pair. The conversions answer an empty Maybe or false on
 * failure, and callers must then return without running more script.
 */
#include "WebCore/bindings/v8/custom/V8BinaryData.h"

#include <string>

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/NumberRules.h"

namespace WebCore {
namespace binarydata {

// Takes no reference itself: adoptIntoWrapper passes the result of releaseRef, so a direct caller
// must already own the reference that the wrapper will hold.
void recordActiveWrapper(v8::Isolate* isolate, v8::Local<v8::Object> wrapper, WrapperType type, void* native) {
    setDOMWrapper(wrapper, type, native);
    setJSWrapperForActiveDOMObject(isolate, native, wrapper);
}

v8::MaybeLocal<v8::Object> newInstanceOf(v8::Local<v8::Context> context, WrapperType type) {
    v8::Local<v8::FunctionTemplate> desc = V8DOMWrapper::getTemplate(context->GetIsolate(), type);
    if (desc.IsEmpty())
        return {};
    return desc->InstanceTemplate()->NewInstance(context);
}

v8::Local<v8::Object> foundActiveWrapper(v8::Isolate* isolate, void* native) {
    return DOMData::getCurrent().getStore().activeObjectMap().get(isolate, native);
}

void throwReferenceError(v8::Isolate* isolate, const char* message) {
    v8::Local<v8::String> text;
    // If the text cannot be made, no ReferenceError is thrown here.
    if (!v8::String::NewFromUtf8(isolate, message).ToLocal(&text))
        return;
    isolate->ThrowException(v8::Exception::ReferenceError(text));
}

void throwReferenceError(v8::Isolate* isolate, const char* prefix, const char* message) {
    throwReferenceError(isolate, (std::string(prefix) + message).c_str());
}

v8::Maybe<double> numberOf(v8::Local<v8::Context> context, v8::Local<v8::Value> value) {
    return value->NumberValue(context);
}

v8::Maybe<int32_t> int32Of(v8::Local<v8::Context> context, v8::Local<v8::Value> value) {
    // An int32 skips the general path; 3.7 goes through NumberValue and becomes 3.
    if (value->IsInt32())
        return v8::Just(value.As<v8::Int32>()->Value());
    double number = 0;
    if (!value->NumberValue(context).To(&number))
        return v8::Nothing<int32_t>();
    return v8::Just(NumberRules::toInt32(number));
}

bool rangeArgumentsOf(v8::Local<v8::Context> context, const MethodArguments& args, RangeArguments& range) {
    // With three arguments hasEnd is false, and args[1] is never converted.
    range.hasEnd = args.length() == 2;
    if (!int32Of(context, args[0]).To(&range.begin))
        return false;
    return !range.hasEnd || int32Of(context, args[1]).To(&range.end);
}

bool isInstanceOf(v8::Isolate* isolate, v8::Local<v8::Value> value, WrapperType type) {
    v8::Local<v8::FunctionTemplate> desc = V8DOMWrapper::getTemplate(isolate, type);
    return !desc.IsEmpty() && desc->HasInstance(value);
}

namespace {

class V8ArrayBufferDeallocationObserver final : public ArrayBufferDeallocationObserver {
public:
    void memoryReleased(unsigned byteLength) override {
        // The cast to int64_t must come before the minus: negating the unsigned value 16 would
        // give 4294967280 and raise the count. Without a current isolate the count is left alone.
        if (v8::Isolate* isolate = v8::Isolate::TryGetCurrent())
            isolate->AdjustAmountOfExternalAllocatedMemory(-static_cast<int64_t>(byteLength));
    }
};

}  // namespace

ArrayBufferDeallocationObserver& externalMemoryObserver() {
    // Never deleted, so buffers freed during process exit still find a live observer.
    static V8ArrayBufferDeallocationObserver* observer = new V8ArrayBufferDeallocationObserver;
    return *observer;
}

void callAnswersHolder(const v8::FunctionCallbackInfo<v8::Value>& info) { info.GetReturnValue().Set(info.Holder()); }

}  // namespace binarydata
}  // namespace WebCore

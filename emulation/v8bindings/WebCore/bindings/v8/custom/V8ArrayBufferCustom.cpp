/*
 * Buffers reach script in two ways, through the constructor and through slice, and both end by
 * handing the counted buffer to a wrapper of the ArrayBuffer type. The constructor fills the
 * object the engine already made for `new`, whereas slice has to instantiate one itself. The
 * getter and slice start from the holder's native and leave the result undefined when there is
 * none.
 */
#include "WebCore/bindings/v8/custom/V8ArrayBufferCustom.h"

#include <cstdio>

#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/custom/V8BinaryData.h"
#include "platform/buffers/ArrayBuffer.h"

namespace WebCore {

namespace {

constexpr const char* kSizeMessage = "ArrayBuffer size is not a small enough positive integer.";

}  // namespace

void V8ArrayBuffer::constructorCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
    if (!info.IsConstructCall())
        return;
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    int32_t size = 0;
    // Without arguments the size stays 0; a failed conversion leaves before any buffer is made.
    if (info.Length() > 0 && !binarydata::int32Of(context, info[0]).To(&size))
        return;
    // The sign is tested before the cast, since -1 would turn into 4294967295 as unsigned. A
    // negative size and a failed creation then share the error below.
    CountedPtr<ArrayBuffer> buffer = size < 0 ? nullptr : ArrayBuffer::create(static_cast<unsigned>(size), 1);
    if (!buffer) {
        binarydata::throwReferenceError(isolate, kSizeMessage);
        return;
    }
    buffer->setDeallocationObserver(&binarydata::externalMemoryObserver());
    // The bytes lie outside the engine's heap, so it is told of them to weigh them when scheduling
    // garbage collection.
    isolate->AdjustAmountOfExternalAllocatedMemory(size);
    binarydata::adoptIntoWrapper(isolate, info.This(), WrapperTypes::ArrayBuffer, std::move(buffer));
    info.GetReturnValue().Set(info.This());
}

void V8ArrayBuffer::byteLengthGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (ArrayBuffer* buffer = nativeOfHolder<ArrayBuffer>(info.Holder(), WrapperTypes::ArrayBuffer))
        info.GetReturnValue().Set(buffer->byteLength());
}

void V8ArrayBuffer::slice(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    ArrayBuffer* buffer = nativeOfHolder<ArrayBuffer>(info.Holder(), WrapperTypes::ArrayBuffer);
    if (!buffer)
        return;
    // A wrong count prints a line to standard output and answers undefined; no exception is
    // thrown.
    if (args.length() != 1 && args.length() != 2) {
        std::fputs("args length is wrong!\n", stdout);
        std::fflush(stdout);
        return;
    }
    v8::Local<v8::Context> context = info.GetIsolate()->GetCurrentContext();
    binarydata::RangeArguments range;
    if (!binarydata::rangeArgumentsOf(context, args, range))
        return;
    // With one argument no end is passed, and the buffer's own overload settles where the copy
    // stops.
    CountedPtr<ArrayBuffer> copy = range.hasEnd ? buffer->slice(range.begin, range.end) : buffer->slice(range.begin);
    // Unlike in the constructor, a null buffer here gives undefined instead of an error.
    if (!copy)
        return;
    v8::Local<v8::Object> wrapper;
    if (!binarydata::newInstanceOf(context, WrapperTypes::ArrayBuffer).ToLocal(&wrapper))
        return;
    binarydata::adoptIntoWrapper(info.GetIsolate(), wrapper, WrapperTypes::ArrayBuffer, std::move(copy));
    info.GetReturnValue().Set(wrapper);
}

}  // namespace WebCore

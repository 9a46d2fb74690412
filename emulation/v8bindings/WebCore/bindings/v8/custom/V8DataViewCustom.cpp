/*
 * Implements construction, reading and writing of DataView objects for script. The constructor
 * validates a buffer, an offset and a length, then hands the native view to the new wrapper. The
 * get and set templates fetch that view from the holder, check the argument count, convert the
 * arguments and pass the access to the view, whose error code becomes a script exception. Failures
 * in argument checks or conversions end the call before the view's data is touched.
 */
#include "WebCore/bindings/v8/custom/V8DataViewCustom.h"

#include <cmath>
#include <type_traits>

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/NumberRules.h"
#include "WebCore/bindings/v8/custom/V8BinaryData.h"
#include "platform/buffers/DataView.h"

namespace WebCore {

namespace {

constexpr const char* kArgumentCountMessage = "args is not right!";

// Byte access takes exactly its required arguments; wider access takes them and more, and one
// more than required is the little-endian flag.
template <typename T>
bool argumentCountFits(int count, int required) {
    // With one required argument, an int16_t read accepts (0), (0, 1) and (0, 1, 9), while an
    // int8_t read accepts only (0).
    return sizeof(T) == 1 ? count == required : count >= required;
}

template <typename T>
v8::Maybe<bool> littleEndianFlag(v8::Local<v8::Context> context, const MethodArguments& args, int required) {
    // The flag counts only when it is exactly the one extra argument. An int16_t read called with
    // (0, 1) is little-endian, whereas (0) and (0, 1, 9) are big-endian. Nothing means the
    // conversion failed and the caller must return at once.
    if (sizeof(T) == 1 || args.length() != required + 1)
        return v8::Just(false);
    int32_t flag = 0;
    if (!binarydata::int32Of(context, args[required]).To(&flag))
        return v8::Nothing<bool>();
    return v8::Just(flag != 0);
}

// The unsigned types reuse the signed read and reinterpret its bits: a byte 0xFF arrives as -1 and
// leaves as 255. A double holds each of these types exactly, so one return type serves all of
// them.
template <typename T>
double readValue(const DataView& view, unsigned offset, bool littleEndian, int& code) {
    if (std::is_same<T, int8_t>::value)
        return view.getInt8(offset, code);
    if (std::is_same<T, uint8_t>::value)
        return static_cast<uint8_t>(view.getInt8(offset, code));
    if (std::is_same<T, int16_t>::value)
        return view.getInt16(offset, littleEndian, code);
    if (std::is_same<T, uint16_t>::value)
        return static_cast<uint16_t>(view.getInt16(offset, littleEndian, code));
    if (std::is_same<T, int32_t>::value)
        return view.getInt32(offset, littleEndian, code);
    if (std::is_same<T, float>::value)
        return view.getFloat32(offset, littleEndian, code);
    return view.getFloat64(offset, littleEndian, code);
}

// Narrow integers keep the low bits of the int32 value, so 300 stored as int8_t becomes 44. The
// unsigned types have no branch here: they would fall through to the last one and be written as
// eight-byte floats, so unsigned setters must go through the signed instance of the same width.
template <typename T>
void writeValue(DataView& view, unsigned offset, double number, bool littleEndian, int& code) {
    if (std::is_same<T, int8_t>::value)
        view.setInt8(offset, static_cast<int8_t>(NumberRules::toInt32(number)), code);
    else if (std::is_same<T, int16_t>::value)
        view.setInt16(offset, static_cast<int16_t>(NumberRules::toInt32(number)), littleEndian, code);
    else if (std::is_same<T, int32_t>::value)
        view.setInt32(offset, NumberRules::toInt32(number), littleEndian, code);
    else if (std::is_same<T, float>::value)
        view.setFloat32(offset, NumberRules::narrowToFloat(number), littleEndian, code);
    else
        view.setFloat64(offset, number, littleEndian, code);
}

// A byte offset or length argument: its int32 conversion; NaN, the infinities and undefined fail
// with the message, a throwing conversion with its own exception.
bool offsetArgument(v8::Local<v8::Context> context, v8::Local<v8::Value> value, const char* message, int32_t& out) {
    double number = 0;
    if (!binarydata::numberOf(context, value).To(&number))
        return false;
    // This test has to come before toInt32, since an int32 can no longer show that the number was
    // NaN or infinite. `out` is written only on success.
    if (!std::isfinite(number)) {
        binarydata::throwReferenceError(context->GetIsolate(), message);
        return false;
    }
    out = NumberRules::toInt32(number);
    return true;
}

}  // namespace

// A plain call without `new` returns undefined and creates nothing.
void V8DataView::constructorCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
    if (!info.IsConstructCall())
        return;
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    CountedPtr<DataView> view;
    if (!info.Length()) {
        view = DataView::create(0);
    } else {
        if (info[0]->IsNull() || !binarydata::isInstanceOf(isolate, info[0], WrapperTypes::ArrayBuffer)) {
            binarydata::throwReferenceError(isolate, "There is no array buffer instance!.");
            return;
        }
        ArrayBuffer* buffer = nativeOfHolder<ArrayBuffer>(info[0].As<v8::Object>(), WrapperTypes::ArrayBuffer);
        if (!buffer) {
            binarydata::throwReferenceError(isolate, "Could not convert argument 0 to a ArrayBuffer");
            return;
        }
        int32_t byteOffset = 0;
        if (info.Length() >= 2 && !offsetArgument(context, info[1], "Could not convert argument 1 to a number", byteOffset))
            return;
        // Without a third argument the view covers the rest of the buffer: 16 bytes with offset 4
        // give 12. Offset 20 gives -4, which the signed 64-bit type preserves so that the check
        // below can reject it.
        int64_t byteLength = static_cast<int64_t>(buffer->byteLength()) - byteOffset;
        if (info.Length() >= 3) {
            int32_t given = 0;
            if (!offsetArgument(context, info[2], "Could not convert argument 2 to a number", given))
                return;
            byteLength = given;
        }
        if (byteLength < 0) {
            binarydata::throwReferenceError(isolate, "length is less than 0");
            return;
        }
        // The size limit is tested before the cast to unsigned. An oversized length and a failed
        // creation both leave a null view and end in the same error.
        view = byteLength > kMaxBinaryDataBytes
                   ? nullptr
                   : DataView::create(buffer, static_cast<unsigned>(byteOffset), static_cast<unsigned>(byteLength));
        if (!view) {
            binarydata::throwReferenceError(isolate, "create data view failed!");
            return;
        }
    }
    // Only the call without arguments can get here with a null view, and it then returns without
    // throwing.
    if (!view)
        return;
    // The wrapper takes over the reference, and later get and set calls find the view through it.
    binarydata::adoptIntoWrapper(isolate, info.This(), WrapperTypes::DataView, std::move(view));
    info.GetReturnValue().Set(info.This());
}

template <typename T>
void V8DataView::get(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    v8::Isolate* isolate = info.GetIsolate();
    DataView* view = nativeOfHolder<DataView>(info.Holder(), WrapperTypes::DataView);
    if (!view)
        return;
    // The count is checked before any conversion, because conversions can run script.
    if (!argumentCountFits<T>(args.length(), 1)) {
        binarydata::throwReferenceError(isolate, kArgumentCountMessage);
        return;
    }
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    int32_t offset = 0;
    bool littleEndian = false;
    if (!binarydata::int32Of(context, args[0]).To(&offset) || !littleEndianFlag<T>(context, args, 1).To(&littleEndian))
        return;
    int code = 0;
    // The offset is passed on as unsigned, so -1 reaches the view as 4294967295. If the view
    // reports an error through `code`, the value read is discarded.
    const double value = readValue<T>(*view, static_cast<unsigned>(offset), littleEndian, code);
    if (throwIfDOMException(isolate, code))
        return;
    info.GetReturnValue().Set(value);
}

template <typename T>
void V8DataView::set(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    v8::Isolate* isolate = info.GetIsolate();
    DataView* view = nativeOfHolder<DataView>(info.Holder(), WrapperTypes::DataView);
    if (!view)
        return;
    if (!argumentCountFits<T>(args.length(), 2)) {
        binarydata::throwReferenceError(isolate, kArgumentCountMessage);
        return;
    }
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    int32_t offset = 0;
    double number = 0;
    bool littleEndian = false;
    // Offset, number and flag are converted in that order, and the first failure stops the rest,
    // so script in a later argument does not run and nothing is written.
    if (!binarydata::int32Of(context, args[0]).To(&offset) || !binarydata::numberOf(context, args[1]).To(&number) ||
        !littleEndianFlag<T>(context, args, 2).To(&littleEndian))
        return;
    int code = 0;
    writeValue<T>(*view, static_cast<unsigned>(offset), number, littleEndian, code);
    throwIfDOMException(isolate, code);
}

// The template bodies live in this source file, so each type used elsewhere needs an instance here
// or linking fails. The setters have no unsigned instances because the stored bits equal those of
// the signed ones.
template void V8DataView::get<int8_t>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
template void V8DataView::get<uint8_t>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
template void V8DataView::get<int16_t>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
template void V8DataView::get<uint16_t>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
template void V8DataView::get<int32_t>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
template void V8DataView::get<float>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
template void V8DataView::get<double>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
template void V8DataView::set<int8_t>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
template void V8DataView::set<int16_t>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
template void V8DataView::set<int32_t>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
template void V8DataView::set<float>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
template void V8DataView::set<double>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);

}  // namespace WebCore

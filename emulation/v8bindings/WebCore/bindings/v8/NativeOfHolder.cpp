/*
 * Writes the two internal fields that tie a wrapper to its native and reads them back. Both reads
 * first pass one shared test of field 0, so a pointer is fetched only from an object whose type
 * number has been set. The checked read also demands that this number equals the expected one.
 */
#include "WebCore/bindings/v8/NativeOfHolder.h"

namespace WebCore {

void setDOMWrapper(v8::Local<v8::Object> wrapper, WrapperType pointerType, void* native) {
    wrapper->SetAlignedPointerInInternalField(kNativeField, native);
    wrapper->SetInternalField(kPointerTypeField, v8::Integer::New(wrapper->GetIsolate(), pointerType));
}

namespace {

// Field 1 holds a pointer only once setDOMWrapper ran, which writes field 0 last.
bool hasWrapperFields(v8::Local<v8::Object> object, WrapperType* pointerType) {
    if (object.IsEmpty() || object->InternalFieldCount() < kWrapperFieldCount)
        return false;
    v8::Local<v8::Value> field = object->GetInternalField(kPointerTypeField);
    // An internal field that was not set reads as undefined, which is no int32, so an unpaired
    // object stops here.
    if (!field->IsInt32())
        return false;
    *pointerType = field.As<v8::Int32>()->Value();
    return true;
}

}  // namespace

void* convertToNative(v8::Local<v8::Object> object) {
    WrapperType pointerType = 0;
    if (!hasWrapperFields(object, &pointerType))
        return nullptr;
    return object->GetAlignedPointerFromInternalField(kNativeField);
}

void* checkedNativeOf(v8::Local<v8::Object> holder, WrapperType pointerType) {
    WrapperType stored = 0;
    if (!hasWrapperFields(holder, &stored) || stored != pointerType)
        return nullptr;
    return holder->GetAlignedPointerFromInternalField(kNativeField);
}

}  // namespace WebCore

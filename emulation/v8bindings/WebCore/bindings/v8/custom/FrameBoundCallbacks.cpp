/*
 * All three functions end at an instance of the type's template and its native. The access check
 * is handed that object directly, while the chain search has to find it first, starting from any
 * receiver value.
 */
#include "WebCore/bindings/v8/custom/FrameBoundCallbacks.h"

#include "WebCore/bindings/v8/FrameBoundObject.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/PageFrame.h"

namespace WebCore {

bool frameAccessCheck(v8::Local<v8::Context>, v8::Local<v8::Object> accessed, v8::Local<v8::Value> data) {
    auto* object = nativeOfHolder<FrameBoundObject>(accessed, accessCheckType(data));
    if (!object || !object->frame())
        return false;
    object->frame()->domWindow();
    return true;
}

v8::Local<v8::Object> instanceInPrototypeChain(v8::Isolate* isolate, v8::Local<v8::Value> receiver, WrapperType type) {
    v8::Local<v8::FunctionTemplate> desc = V8DOMWrapper::getTemplate(isolate, type);
    // A primitive receiver has no chain to walk, and the cast below is valid for objects only.
    if (desc.IsEmpty() || !receiver->IsObject())
        return {};
    return receiver.As<v8::Object>()->FindInstanceInPrototypeChain(desc);
}

FrameBoundObject* frameBoundObjectOf(v8::Isolate* isolate, v8::Local<v8::Object> receiver, WrapperType type) {
    v8::Local<v8::Object> instance = instanceInPrototypeChain(isolate, receiver, type);
    // The native is read from the instance found, not from the receiver, which may be a plain
    // object that merely inherits from it.
    return instance.IsEmpty() ? nullptr : nativeOfHolder<FrameBoundObject>(instance, type);
}

}  // namespace WebCore

#include "activex/global_hook_splice.h"

#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "activex/v8_generic_object.h"
#include "events/text_conversions.h"

namespace kova {

namespace {

v8::Local<v8::String> name(v8::Isolate* isolate, const char* text) {
    return v8::String::NewFromUtf8(isolate, text).ToLocalChecked();
}

v8::Local<v8::Value> protoOf(v8::Local<v8::Context> context, v8::Local<v8::Object> object) {
    return object->Get(context, name(context->GetIsolate(), "__proto__")).FromMaybe(v8::Local<v8::Value>());
}

v8::Local<v8::Object> objectOrEmpty(v8::Local<v8::Value> value) {
    return !value.IsEmpty() && value->IsObject() ? value.As<v8::Object>() : v8::Local<v8::Object>();
}

}  // namespace

bool spliceGlobalHook(v8::Local<v8::Context> context, JSScriptWorker* worker, const char* marker) {
    v8::Isolate* isolate = context->GetIsolate();
    v8::HandleScope scope(isolate);
    v8::Context::Scope entered(context);
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Object> global = context->Global();
    v8::Local<v8::String> key = name(isolate, marker);

    v8::Local<v8::Value> current;
    if (global->Get(context, key).ToLocal(&current) &&
        equalIgnoringCaseC(V8ValueToStdString(isolate, current).c_str(), "true"))
        return true;
    if (!global->Set(context, key, name(isolate, "true")).FromMaybe(false))
        return false;

    // The window wrapper is the global's first prototype on this engine; the hook goes after the
    // window's interface prototype that follows it, so the window's own names come first.
    v8::Local<v8::Object> prototype = objectOrEmpty(protoOf(context, global));
    if (!prototype.IsEmpty() && WebCore::checkedNativeOf(prototype, WebCore::WrapperTypes::DOMWindow))
        prototype = objectOrEmpty(protoOf(context, prototype));
    v8::Local<v8::Object> grandPrototype;
    if (!prototype.IsEmpty())
        grandPrototype = objectOrEmpty(protoOf(context, prototype));
    v8::Local<v8::Object> hook = V8GenericObject::createGlobalObject(isolate, worker);
    if (hook.IsEmpty())
        return false;
    v8::Local<v8::Object> below = prototype.IsEmpty() ? global : prototype;
    if (!grandPrototype.IsEmpty())
        hook->Set(context, name(isolate, "__proto__"), grandPrototype).FromMaybe(false);
    return below->Set(context, name(isolate, "__proto__"), hook).FromMaybe(false);
}

}  // namespace kova

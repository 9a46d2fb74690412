#include "activex/global_hook_splice.h"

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

    v8::Local<v8::Value> prototype = protoOf(context, global);
    v8::Local<v8::Value> grandPrototype;
    if (!prototype.IsEmpty() && prototype->IsObject())
        grandPrototype = protoOf(context, prototype.As<v8::Object>());
    v8::Local<v8::Object> hook = V8GenericObject::createGlobalObject(isolate, worker);
    if (hook.IsEmpty())
        return false;
    v8::Local<v8::Object> below = global;
    if (!prototype.IsEmpty() && prototype->IsObject()) {
        below = prototype.As<v8::Object>();
        if (!grandPrototype.IsEmpty() && grandPrototype->IsObject())
            hook->Set(context, name(isolate, "__proto__"), grandPrototype).FromMaybe(false);
    }
    return below->Set(context, name(isolate, "__proto__"), hook).FromMaybe(false);
}

}  // namespace kova

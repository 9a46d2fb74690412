#include "activex/global_hook_splice.h"

#include <string>

#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "activex/v8_generic_object.h"
#include "engine/direct_access.h"
#include "events/text_conversions.h"

namespace kova {

namespace {

v8::Local<v8::String> name(v8::Isolate* isolate, const char* text) {
    return v8::String::NewFromUtf8(isolate, text).ToLocalChecked();
}

// The library's own record, on the global object, that it spliced a hook under this marker.
v8::Local<v8::Private> splicedRecord(v8::Isolate* isolate, const char* marker) {
    return v8::Private::ForApi(isolate, name(isolate, ("kova.globalHook." + std::string(marker)).c_str()));
}

// The marker reads "true" as a string the global holds itself, in any letter case.
bool markerSaysTrue(v8::Local<v8::Context> context, v8::Local<v8::String> key) {
    v8::Local<v8::Value> value;
    return ownDataValue(context, context->Global(), key).ToLocal(&value) && value->IsString() &&
           equalIgnoringCaseC(V8ValueToStdString(context->GetIsolate(), value).c_str(), "true");
}

// The marker as an own data property of the global: defined, or written where the global already
// holds a data property of that name (a declared variable).
bool setMarker(v8::Local<v8::Context> context, v8::Local<v8::String> key) {
    v8::Local<v8::Object> global = context->Global();
    v8::Local<v8::String> text = name(context->GetIsolate(), "true");
    if (global->CreateDataProperty(context, key, text).FromMaybe(false))
        return true;
    v8::Local<v8::Value> held;
    return ownDataValue(context, global, key).ToLocal(&held) && global->Set(context, key, text).FromMaybe(false);
}

}  // namespace

bool spliceGlobalHook(v8::Local<v8::Context> context, JSScriptWorker* worker, const char* marker) {
    v8::Isolate* isolate = context->GetIsolate();
    v8::HandleScope scope(isolate);
    v8::Context::Scope entered(context);
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Object> globalObject = globalObjectOf(context);
    if (globalObject.IsEmpty())
        return false;
    v8::Local<v8::Private> record = splicedRecord(isolate, marker);
    v8::Local<v8::String> key = name(isolate, marker);
    if (globalObject->HasPrivate(context, record).FromMaybe(false) || markerSaysTrue(context, key))
        return true;
    if (!setMarker(context, key))
        return false;

    // The window wrapper is the global object's prototype on this engine; the hook goes after the
    // window's interface prototype that follows it, so the window's own names come first.
    v8::Local<v8::Object> prototype = prototypeOf(globalObject);
    if (!prototype.IsEmpty() && WebCore::checkedNativeOf(prototype, WebCore::WrapperTypes::DOMWindow))
        prototype = prototypeOf(prototype);
    v8::Local<v8::Object> grandPrototype;
    if (!prototype.IsEmpty())
        grandPrototype = prototypeOf(prototype);
    v8::Local<v8::Object> hook = V8GenericObject::createGlobalObject(isolate, worker);
    if (hook.IsEmpty())
        return false;
    v8::Local<v8::Object> below = prototype.IsEmpty() ? globalObject : prototype;
    if (!grandPrototype.IsEmpty())
        setPrototype(context, hook, grandPrototype);
    if (!setPrototype(context, below, hook))
        return false;
    globalObject->SetPrivate(context, record, v8::True(isolate)).FromMaybe(false);
    return true;
}

}  // namespace kova

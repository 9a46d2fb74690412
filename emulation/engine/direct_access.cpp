/*
 * Reads own values and prototypes through engine calls, turning proxies away before a descriptor
 * is read or a prototype set, and reports failure as an empty handle or false.
 */
#include "engine/direct_access.h"

namespace kova {

v8::MaybeLocal<v8::Value> ownDataValue(v8::Local<v8::Context> context, v8::Local<v8::Object> object,
                                       v8::Local<v8::Name> key) {
    if (object->IsProxy())
        return {};
    v8::Isolate* isolate = context->GetIsolate();
    v8::Local<v8::Value> descriptor;
    // A missing key gives undefined, which is no object.
    if (!object->GetOwnPropertyDescriptor(context, key).ToLocal(&descriptor) || !descriptor->IsObject())
        return {};
    // The engine's own descriptor record: its fields are own data properties.
    v8::Local<v8::Object> record = descriptor.As<v8::Object>();
    v8::Local<v8::String> value = v8::String::NewFromUtf8Literal(isolate, "value");
    // An accessor's descriptor holds get and set but no value, so it ends here without the getter
    // being called.
    if (!record->HasOwnProperty(context, value).FromMaybe(false))
        return {};
    return record->Get(context, value);
}

v8::Local<v8::Object> globalObjectOf(v8::Local<v8::Context> context) { return prototypeOf(context->Global()); }

v8::Local<v8::Object> prototypeOf(v8::Local<v8::Object> object) {
    v8::Local<v8::Value> prototype = object->GetPrototype();
    return !prototype.IsEmpty() && prototype->IsObject() ? prototype.As<v8::Object>() : v8::Local<v8::Object>();
}

bool setPrototype(v8::Local<v8::Context> context, v8::Local<v8::Object> object, v8::Local<v8::Value> prototype) {
    // The proxy test must come first: setting a proxy's prototype would call its setPrototypeOf
    // trap.
    return !object->IsProxy() && object->SetPrototype(context, prototype).FromMaybe(false);
}

}  // namespace kova

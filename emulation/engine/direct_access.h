// Property and prototype access that runs no page code: no getter or setter a page defined, no
// conversion, no proxy trap. For the library's own work on page objects outside a script run.
#pragma once

#include <v8.h>

namespace kova {

// The value of object's own data property key; empty when there is none (missing, an accessor the
// page defined, or a proxy, whose traps are page code). A native accessor counts as data: its value
// is the library's getter's.
v8::MaybeLocal<v8::Value> ownDataValue(v8::Local<v8::Context> context, v8::Local<v8::Object> object,
                                       v8::Local<v8::Name> key);
// The object behind context's global proxy: the start of the global lookups' prototype chain.
v8::Local<v8::Object> globalObjectOf(v8::Local<v8::Context> context);
// object's prototype as the engine holds it; empty when that is not an object.
v8::Local<v8::Object> prototypeOf(v8::Local<v8::Object> object);
// Sets object's prototype through the engine's own setter; false when refused (a proxy, a cycle, an
// object that takes no new prototype).
bool setPrototype(v8::Local<v8::Context> context, v8::Local<v8::Object> object, v8::Local<v8::Value> prototype);

}  // namespace kova

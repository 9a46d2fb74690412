// Strings and integers between script values and the DOM: DOM Strings reach scripts as external
// strings over their own body and come back without a copy; other script strings are copied.
#pragma once

#include <v8.h>

#include "platform/InternedString.h"
#include "platform/String.h"

namespace WebCore {

enum class StringResultKind { plain, interned };
// How a binding answers the null String.
enum class NullStringAs { null, emptyString };

namespace V8Conversions {

// A new external script string over the String's body (two calls give two script strings); the
// empty script string for a null or empty String; empty when the engine gives no string.
v8::MaybeLocal<v8::String> toV8String(v8::Isolate* isolate, const String& string);
// A String a binding answers: the null String as JS null or as "", a text longer than the engine's
// largest string as JS null (as a text read past the library's own largest gives), else toV8String.
v8::Local<v8::Value> toV8StringResult(v8::Isolate* isolate, const String& string, NullStringAs nullAs);
inline v8::Local<v8::Value> toV8StringOrNull(v8::Isolate* isolate, const String& string) {
    return toV8StringResult(isolate, string, NullStringAs::null);
}

String toWebCoreString(v8::Isolate* isolate, v8::Local<v8::Value> value);
// JS null gives the null String.
String toWebCoreStringWithNullCheck(v8::Isolate* isolate, v8::Local<v8::Value> value);
// JS null and undefined give the null String.
String toWebCoreStringWithNullOrUndefinedCheck(v8::Isolate* isolate, v8::Local<v8::Value> value);
// int32 as decimal text (0 to 100 interned); any other non-string through ToString, whose exception
// is swallowed (giving the empty String) unless it is a termination, which stays in force.
String v8ValueToWebCoreString(v8::Isolate* isolate, v8::Local<v8::Value> value);
String v8StringToWebCoreString(v8::Isolate* isolate, v8::Local<v8::String> string, bool externalize,
                               StringResultKind kind);
InternedString v8ValueToInternedString(v8::Isolate* isolate, v8::Local<v8::Value> value);
InternedString v8StringToInternedString(v8::Isolate* isolate, v8::Local<v8::String> string);

// ok is false (and 0 results) for NaN, the infinities, and a ToNumber that throws (the exception
// stays pending for the script).
int32_t toInt32(v8::Isolate* isolate, v8::Local<v8::Value> value, bool& ok);

inline bool isNull(v8::Local<v8::Value> value) { return value->IsNull(); }
inline bool isUndefined(v8::Local<v8::Value> value) { return value->IsUndefined(); }

}  // namespace V8Conversions

inline InternedString toInternedString(const char* text) { return InternedString(text); }

}  // namespace WebCore

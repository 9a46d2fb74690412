/*
 * Converts strings and integers between script values and the document's own types. A String going
 * out is wrapped in a WebCoreStringResource over its body; a script string coming in is first
 * asked for such a resource, which gives the original String back, and is copied only when it has
 * none. Non-strings become text first and then take the same path. Bodies pass the native memory
 * budget in both directions, and a refusal yields a null String or an empty handle that callers
 * must expect.
 */
#include "WebCore/bindings/v8/V8Conversions.h"

#include <cmath>

#include "WebCore/bindings/v8/WebCoreStringResource.h"
#include "platform/NativeMemoryBudget.h"

namespace WebCore {

namespace V8Conversions {

namespace {

constexpr int kLargestInternedNumber = 100;

// The copy of a script's non-empty string counts in the native memory budget for as long as the
// document side holds it; a copy the budget refuses is the null string, and the running script
// ends. One the heap cannot give is a std::bad_alloc, which ends the script at its callback.
String copyOf(v8::Isolate* isolate, v8::Local<v8::String> string) {
    const int length = string->Length();
    Utf16Unit* characters = nullptr;
    String copy = String::adoptBody(StringData::createUninitialized(static_cast<size_t>(length), characters));
    // Asked before the characters are written, so a refused body is dropped without ever being
    // filled.
    if (!copy.impl()->mayBeShown()) {
        NativeMemoryBudget::reportExhausted();
        return String();
    }
    string->Write(isolate, reinterpret_cast<uint16_t*>(characters), 0, length, v8::String::NO_NULL_TERMINATION);
    return copy;
}

}  // namespace

// The body counts in the native memory budget while the engine may show it; one the budget refuses
// is not shown, and the running script ends.
v8::MaybeLocal<v8::String> toV8String(v8::Isolate* isolate, const String& string) {
    if (string.isEmpty())
        return v8::String::Empty(isolate);
    // Too long for the engine: the handle comes back empty with no exception raised here.
    // toV8StringResult catches this length beforehand and answers null.
    if (string.length() > static_cast<unsigned>(v8::String::kMaxLength))
        return {};
    if (!string.impl()->mayBeShown()) {
        NativeMemoryBudget::reportExhausted();
        return {};
    }
    auto* resource = new WebCoreStringResource(isolate, string);
    v8::Local<v8::String> result;
    // On success the engine owns the resource and disposes of it with the string. On failure it is
    // deleted here only if isOurs still knows it, which avoids a second delete.
    if (!v8::String::NewExternalTwoByte(isolate, resource).ToLocal(&result)) {
        if (WebCoreStringResource::isOurs(resource))
            delete resource;
        return {};
    }
    return result;
}

v8::Local<v8::Value> toV8StringResult(v8::Isolate* isolate, const String& string, NullStringAs nullAs) {
    // A null String asked for as emptyString passes this test and becomes "" in toV8String.
    if ((string.isNull() && nullAs == NullStringAs::null) || string.length() > static_cast<unsigned>(v8::String::kMaxLength))
        return v8::Null(isolate);
    v8::Local<v8::String> result;
    if (!toV8String(isolate, string).ToLocal(&result))
        return {};
    return result;
}

String v8StringToWebCoreString(v8::Isolate* isolate, v8::Local<v8::String> string, bool externalize,
                               StringResultKind kind) {
    // The String behind an external string is returned as it is, so externalize and kind have no
    // effect on this path.
    if (WebCoreStringResource* resource = WebCoreStringResource::ofString(string))
        return resource->webcoreString();
    if (!string->Length())
        return String(StringData::empty());
    String result = copyOf(isolate, string);
    // Interning may swap the body for an equal one, so it has to come before the resource is made;
    // otherwise the script string would keep the other copy alive.
    if (kind == StringResultKind::interned)
        result = InternedString(result).string();
    if (externalize && !result.isNull() && string->CanMakeExternal() && result.impl()->mayBeShown()) {
        auto* resource = new WebCoreStringResource(isolate, result);
        // A failed MakeExternal leaves the resource with the caller, while a successful one hands
        // it to the engine.
        if (!string->MakeExternal(resource))
            delete resource;
    }
    return result;
}

String v8ValueToWebCoreString(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    if (value->IsString())
        return v8StringToWebCoreString(isolate, value.As<v8::String>(), false, StringResultKind::plain);
    // Answered without ToString; 100 comes back interned, 101 and -1 as plain text.
    if (value->IsInt32()) {
        const int number = value.As<v8::Int32>()->Value();
        String text = String::number(number);
        if (number >= 0 && number <= kLargestInternedNumber)
            return InternedString(text).string();
        return text;
    }
    v8::Local<v8::String> text;
    {
        // Swallows the exception; a termination is not swallowed by a TryCatch and stays in force.
        v8::TryCatch tryCatch(isolate);
        if (!value->ToString(isolate->GetCurrentContext()).ToLocal(&text))
            return String(StringData::empty());
    }
    return v8StringToWebCoreString(isolate, text, false, StringResultKind::plain);
}

String toWebCoreString(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    return v8ValueToWebCoreString(isolate, value);
}

String toWebCoreStringWithNullCheck(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    // Only null is special here: undefined goes on and becomes the text "undefined".
    if (value->IsNull())
        return String();
    return v8ValueToWebCoreString(isolate, value);
}

String toWebCoreStringWithNullOrUndefinedCheck(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    if (value->IsNull() || value->IsUndefined())
        return String();
    return toWebCoreString(isolate, value);
}

InternedString v8StringToInternedString(v8::Isolate* isolate, v8::Local<v8::String> string) {
    if (WebCoreStringResource* resource = WebCoreStringResource::ofString(string))
        return resource->internedString();
    if (!string->CanMakeExternal())
        return InternedString(v8StringToWebCoreString(isolate, string, false, StringResultKind::interned));
    // Externalizing attaches a resource to the script string, so the next call for the same string
    // ends at the first lookup. If that did not happen, the result is interned directly below.
    String result = v8StringToWebCoreString(isolate, string, true, StringResultKind::interned);
    if (WebCoreStringResource* resource = WebCoreStringResource::ofString(string))
        return resource->internedString();
    return InternedString(result);
}

InternedString v8ValueToInternedString(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    if (value->IsString())
        return v8StringToInternedString(isolate, value.As<v8::String>());
    return InternedString(v8ValueToWebCoreString(isolate, value));
}

int32_t toInt32(v8::Isolate* isolate, v8::Local<v8::Value> value, bool& ok) {
    ok = true;
    if (value->IsInt32())
        return value.As<v8::Int32>()->Value();
    // Stays false through every early return below, since ToNumber can run script and throw.
    ok = false;
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    v8::Local<v8::Number> number;
    if (!value->ToNumber(context).ToLocal(&number))
        return 0;
    if (!std::isfinite(number->Value()))
        return 0;
    v8::Local<v8::Int32> integer;
    // Drops the fraction and wraps modulo 2^32: "12.9" gives 12 and 4294967301 gives 5, both with
    // ok true.
    if (!number->ToInt32(context).ToLocal(&integer))
        return 0;
    ok = true;
    return integer->Value();
}

}  // namespace V8Conversions

}  // namespace WebCore

/*
 * Connects script to attribute nodes, character data nodes and document types. Each callback runs
 * its work through withNodeOfHolder, which supplies the native node of the type it names. The
 * character data methods that take positions share one path: offsetArguments checks the numbers,
 * then any text is converted, then the native edit runs and reports trouble through an exception
 * code that throwIfDOMException turns into a script exception. Keeping that order matters, because
 * each conversion can run script code or throw.
 */
#include "WebCore/bindings/v8/custom/V8CharacterDataCustom.h"

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/NodeWrapping.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "WebCore/bindings/v8/custom/NodeOfHolder.h"
#include "WebCore/bindings/v8/custom/V8BinaryData.h"
#include "dom/Attr.h"
#include "dom/CharacterData.h"
#include "dom/DocumentType.h"

namespace WebCore {

namespace {

// Throws the value undefined rather than an error object, and the caller must still return by
// itself.
void throwUndefined(v8::Isolate* isolate) { isolate->ThrowException(v8::Undefined(isolate)); }

// The first `count` arguments as offsets or counts: each int32 conversion in turn, and a negative
// one throws undefined before the next is converted. False when the call must end (thrown).
bool offsetArguments(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args, int count,
                     unsigned* out) {
    v8::Local<v8::Context> context = info.GetIsolate()->GetCurrentContext();
    for (int i = 0; i < count; ++i) {
        int32_t value = 0;
        // The sign is judged after int32 wrapping: 4294967295 becomes -1 and is refused, while
        // 4294967297 becomes 1 and is accepted.
        if (!binarydata::int32Of(context, args[i]).To(&value))
            return false;
        if (value < 0) {
            throwUndefined(info.GetIsolate());
            return false;
        }
        // The value is between 0 and 2147483647 here, so the cast cannot change it. Whether it
        // fits the node's text is left to the native call.
        out[i] = static_cast<unsigned>(value);
    }
    return true;
}

// The caller must pass offsets through offsetArguments first, so that a refused offset ends the
// call before this conversion can run a script toString.
String stringArgument(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args, int index) {
    return V8Conversions::toWebCoreString(info.GetIsolate(), args[index]);
}

}  // namespace

namespace V8Attr {

void specifiedAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNodeOfHolder<Attr>(info, [&](Attr* attr) { info.GetReturnValue().Set(attr->specified()); });
}

void ownerElementAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNodeOfHolder<Attr>(info, [&](Attr* attr) { info.GetReturnValue().Set(toV8(info.GetIsolate(), attr->ownerElement())); });
}

// Frame sources may always change, so the value goes straight to the attribute.
void valueAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    withNodeOfHolder<Attr>(info, [&](Attr* attr) { attr->setValue(V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value)); });
}

}  // namespace V8Attr

namespace V8CharacterData {

void dataAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNodeOfHolder<CharacterData>(info, [&](CharacterData* node) {
        // Null data is answered as an empty string, unlike substringData, which answers null for a
        // null string.
        setStringResult(info, node->data(), NullStringAs::emptyString);
    });
}

void dataAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    withNodeOfHolder<CharacterData>(info, [&](CharacterData* node) {
        node->setData(V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value));
    });
}

void lengthAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNodeOfHolder<CharacterData>(info, [&](CharacterData* node) { info.GetReturnValue().Set(node->length()); });
}

void substringDataCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNodeOfHolder<CharacterData>(info, [&](CharacterData* node) {
        // Left uninitialized, so the values may be read just after offsetArguments has answered
        // true; on false some slots may never have been written.
        unsigned range[2];
        if (!offsetArguments(info, args, 2, range))
            return;
        ExceptionCode code = 0;
        String part = node->substringData(range[0], range[1], code);
        // A result is set when no exception was thrown, so script never gets both.
        if (!throwIfDOMException(info.GetIsolate(), code))
            info.GetReturnValue().Set(V8Conversions::toV8StringOrNull(info.GetIsolate(), part));
    });
}

void appendDataCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    // There is no position to check here, hence no offset conversion and no exception code.
    withNodeOfHolder<CharacterData>(info, [&](CharacterData* node) { node->appendData(stringArgument(info, args, 0)); });
}

void insertDataCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNodeOfHolder<CharacterData>(info, [&](CharacterData* node) {
        unsigned offset;
        if (!offsetArguments(info, args, 1, &offset))
            return;
        ExceptionCode code = 0;
        // The text is converted as the call's argument, after the offset was accepted and before
        // the node changes. With an offset of -1, the second argument's toString never runs.
        node->insertData(offset, stringArgument(info, args, 1), code);
        throwIfDOMException(info.GetIsolate(), code);
    });
}

void deleteDataCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNodeOfHolder<CharacterData>(info, [&](CharacterData* node) {
        unsigned range[2];
        if (!offsetArguments(info, args, 2, range))
            return;
        ExceptionCode code = 0;
        // The slots are offset and then count, not start and end: arguments 2 and 3 cover the
        // characters at 2, 3 and 4.
        node->deleteData(range[0], range[1], code);
        throwIfDOMException(info.GetIsolate(), code);
    });
}

void replaceDataCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNodeOfHolder<CharacterData>(info, [&](CharacterData* node) {
        unsigned range[2];
        if (!offsetArguments(info, args, 2, range))
            return;
        ExceptionCode code = 0;
        // The replacement is argument 2, after offset and count. It is converted even when the
        // native call then refuses the offset, since the native check comes later.
        node->replaceData(range[0], range[1], stringArgument(info, args, 2), code);
        throwIfDOMException(info.GetIsolate(), code);
    });
}

}  // namespace V8CharacterData

namespace V8DocumentType {

void entitiesAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNodeOfHolder<DocumentType>(info, [&](DocumentType* doctype) {
        // The map is wrapped for the isolate's current context, the one in which the getter is
        // running; the notations getter follows the same rule.
        info.GetReturnValue().Set(convertNamedNodeMapToV8Object(info.GetIsolate()->GetCurrentContext(), doctype->entities()));
    });
}

void notationsAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNodeOfHolder<DocumentType>(info, [&](DocumentType* doctype) {
        info.GetReturnValue().Set(convertNamedNodeMapToV8Object(info.GetIsolate()->GetCurrentContext(), doctype->notations()));
    });
}

}  // namespace V8DocumentType

}  // namespace WebCore

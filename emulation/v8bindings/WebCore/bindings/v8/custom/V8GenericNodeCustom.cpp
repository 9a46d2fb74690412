/*
 * Decides what a property read on a node gives when ordinary lookup may not answer it. Both
 * interceptors require a calling script and an object with internal fields on the receiver's
 * chain, then give way to real properties; the named one goes on to valueOf, toString and finally
 * the element's attributes. Returning without setting a value is how they decline, and V8 then
 * continues its own lookup.
 */
#include "WebCore/bindings/v8/custom/V8GenericNodeCustom.h"

#include <string>

#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "activex/v8_generic_object.h"
#include "dom/Element.h"
#include "dom/NamedNodeMap.h"
#include "engine/calling_context.h"
#include "events/host_events.h"

namespace WebCore {

namespace {

// Only a label for the log; the numbers passed beside it are literals too, so moving code here
// does not change what is logged.
constexpr const char* kLogFile = "WebCore/bindings/v8/custom/V8GenericNode.cpp";

// The receiver or the first prototype that has an internal field; empty when none has.
v8::Local<v8::Object> firstWithFields(v8::Local<v8::Value> receiver) {
    while (receiver->IsObject()) {
        v8::Local<v8::Object> object = receiver.As<v8::Object>();
        if (object->InternalFieldCount() > 0)
            return object;
        // An object that script created with a node as its prototype has no fields itself, so the
        // next step finds the node. The loop ends at the null that closes a chain.
        receiver = object->GetPrototype();
    }
    return {};
}

// An element's attribute of the name: unprefixed by local name, else by qualified name ignoring case.
bool attributeValue(Node* node, const String& name, String& value) {
    if (!node->isElementNode())
        return false;
    NamedNodeMap* map = static_cast<Element*>(node)->attributes();
    // The map can be null, which counts the same as having no such attribute.
    Attribute* attribute = map ? map->getAttributeItemByName(name, true) : nullptr;
    if (!attribute)
        return false;
    value = attribute->value().string();
    // True even for an empty value, so a present but empty attribute answers "" while an absent
    // one is declined.
    return true;
}

}  // namespace

namespace V8GenericNode {

void namedPropertyGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    v8::HandleScope scope(isolate);
    if (!kova::hasCallingScript(isolate) || !name->IsString())
        return;
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    v8::Local<v8::String> key = name.As<v8::String>();
    // An empty name is answered with null, which ends the lookup instead of declining it.
    if (key->Length() == 0) {
        info.GetReturnValue().SetNull();
        return;
    }
    v8::String::Utf8Value utf8(isolate, key);
    // Utf8Value holds a null pointer when its conversion fails, and std::string must not be built
    // from one. Passing the length keeps embedded zero characters.
    const std::string text(*utf8 ? *utf8 : "", utf8.length());
    kova::LogLine(0, kLogFile, 145) << "GenericNode Getter " << text;
    v8::Local<v8::Object> found = firstWithFields(info.This());
    if (found.IsEmpty()) {
        kova::LogLine(4, kLogFile, 168) << "GenericNode can't get internal field";
        return;
    }
    // This query and the next one skip interceptors, so they cannot call back into this getter. A
    // failed query counts as no property.
    if (info.Holder()->HasRealNamedProperty(context, key).FromMaybe(false)) {
        kova::LogLine(4, kLogFile, 174) << "GenericNode NOt handled HasRealNamedProperty";
        return;
    }
    if (!info.Holder()->GetRealNamedPropertyInPrototypeChain(context, key).IsEmpty()) {
        kova::LogLine(4, kLogFile, 180) << "GenericNode NOt handled GetRealNamedPropertyInPrototypeChain";
        return;
    }
    const String nameText = V8Conversions::v8StringToWebCoreString(isolate, key, false, StringResultKind::plain);
    // These two names are matched in any case and before the attributes, so an attribute called
    // "tostring" is never answered from here.
    if (equalIgnoringCase(nameText, "valueof")) {
        info.GetReturnValue().Set(kova::V8GenericObject::valueOfFunction(isolate));
        return;
    }
    if (equalIgnoringCase(nameText, "toString")) {
        info.GetReturnValue().Set(kova::V8GenericObject::toStringFunction(isolate));
        return;
    }
    // Only a node wrapper is read as a node.
    Node* node = nativeOfHolder<Node>(found, WrapperTypes::Node);
    if (!node) {
        kova::LogLine(4, kLogFile, 212) << "CAN NOT CONVERT NODE convertDOMWrapperToNode";
        return;
    }
    String value;
    if (attributeValue(node, InternedString(nameText).string(), value)) {
        info.GetReturnValue().Set(V8Conversions::toV8StringResult(isolate, value, NullStringAs::emptyString));
        return;
    }
    // No value is set, so the read normally ends as undefined.
    kova::LogLine(0, kLogFile, 223) << "Return default getter ";
}

void indexedPropertyGetter(uint32_t index, const v8::PropertyCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    kova::LogLine(0, kLogFile, 60) << "IndexedGetter V8GenericNode";
    v8::HandleScope scope(isolate);
    if (!kova::hasCallingScript(isolate))
        return;
    v8::Local<v8::Object> found = firstWithFields(info.This());
    if (found.IsEmpty()) {
        kova::LogLine(4, kLogFile, 96) << "GenericNode can't get internal field";
        return;
    }
    if (info.Holder()->HasRealIndexedProperty(isolate->GetCurrentContext(), index).FromMaybe(false))
        return;
    // The index itself plays no part: node[0] and node[7] both give the object found on the chain,
    // unless the holder has a real property at that index.
    info.GetReturnValue().Set(found);
}

}  // namespace V8GenericNode

}  // namespace WebCore

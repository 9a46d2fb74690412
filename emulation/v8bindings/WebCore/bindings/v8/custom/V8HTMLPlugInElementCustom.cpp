/*
 * Lets script use an object element as if a live plug-in stood behind it. A read that finds no
 * real property tells the host about the element and yields an emulated object, so a script can
 * keep working with the result; a write is reported and then carried out by the setter itself.
 * That store comes back through these same handlers, so a chain of pending stores, reached through
 * one shared pointer, marks the accesses that must pass through untouched.
 */
#include "WebCore/bindings/v8/custom/V8HTMLPlugInElementCustom.h"

#include <string>
#include <vector>

#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "WebCore/bindings/v8/custom/NodeOfHolder.h"
#include "activex/v8_generic_object.h"
#include "events/host_events.h"
#include "events/text_conversions.h"
#include "html/HTMLFormElement.h"
#include "html/HTMLObjectElement.h"

namespace WebCore {

namespace {

// The log gets this fixed path and line, so the logged position does not follow edits to the code.
const char kPlugInSource[] = "..\\emulation\\v8bindings\\WebCore\\bindings\\v8\\custom\\V8HTMLPlugInElementCustom.cpp";
constexpr int kReadPropertyLine = 110;
// Ends the walk on very long chains. The holder counts as the first of the 64 objects, and a
// property found only beyond them is taken as absent.
constexpr int kMaxPrototypeDepth = 64;

HTMLObjectElement* objectOf(v8::Local<v8::Object> holder) { return nodeOfHolder<HTMLObjectElement>(holder); }

// A real property of the holder or of one of its prototypes: the ordinary lookup answers it.
bool hasRealProperty(v8::Local<v8::Object> holder, v8::Local<v8::Name> name) {
    v8::Local<v8::Context> context = holder->GetIsolate()->GetCurrentContext();
    v8::Local<v8::Value> current = holder;
    for (int depth = 0; depth < kMaxPrototypeDepth && current->IsObject(); ++depth) {
        v8::Local<v8::Object> object = current.As<v8::Object>();
        // Looks at this one object and skips its named handlers, so the question does not call the
        // getter below again. A failed lookup counts as not found.
        if (object->HasRealNamedProperty(context, name).FromMaybe(false))
            return true;
        current = object->GetPrototype();
    }
    return false;
}

std::string objectNameOf(Element* element) { return "document." + kova::StringToStdString(element->nodeName()); }

// The class id goes to the host once per element; the mark stays on the element.
void reportClassIdOnce(Element* element, const std::string& objectName) {
    if (element->getAttribute(String("hasprint")) == String("1"))
        return;
    const String classId = element->getAttribute(String("classid"));
    // An element without a class id is not marked, so an id it gets later is still reported on a
    // following read.
    if (classId.isEmpty())
        return;
    std::vector<std::string> args = {kova::StringToStdString(classId)};
    kova::HostEvents::reportBehavior("getclassid", objectName.c_str(), &args);
    ExceptionCode ignored = 0;
    // If the mark cannot be stored, the error is dropped and the next read reports the id again.
    element->setAttribute(String("hasprint"), String("1"), ignored);
}

// A write the setter is carrying out itself: the engine's own steps of that store (reading the
// property's current state, defining it) come back through the handlers and are not intercepted.
struct PendingStore {
    v8::Local<v8::Object> holder;
    v8::Local<v8::Name> name;
    // The store that was running when this one began, as when a setter run by one store writes
    // another property. The entries live on the stack of their setter calls.
    const PendingStore* outer;
};
// The innermost running store, null when there is none.
const PendingStore* pendingStores = nullptr;

bool isPendingStore(v8::Local<v8::Object> holder, v8::Local<v8::Name> name) {
    for (const PendingStore* store = pendingStores; store; store = store->outer) {
        // Both holder and name must match, so a script setter that writes a different property
        // during the store is still intercepted and reported.
        if (store->holder == holder && store->name->StrictEquals(name))
            return true;
    }
    return false;
}

}  // namespace

namespace V8HTMLPlugInElementCustom {

void namedPropertyGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info) {
    HTMLObjectElement* element = objectOf(info.Holder());
    // Returning without a value leaves the read to the ordinary lookup.
    if (!element || isPendingStore(info.Holder(), name) || hasRealProperty(info.Holder(), name))
        return;
    std::string objectName = objectNameOf(element);
    // The id wins over the name: a node named OBJECT with id "player" becomes
    // "document.OBJECT[player]", and one with neither stays "document.OBJECT".
    String key = element->getAttribute(String("id"));
    if (key.isEmpty())
        key = element->getAttribute(String("name"));
    if (!key.isEmpty())
        objectName += "[" + kova::StringToStdString(key) + "]";
    reportClassIdOnce(element, objectName);
    const std::string property = kova::V8ValueToStdString(info.GetIsolate(), name);
    kova::LogLine(1, kPlugInSource, kReadPropertyLine) << "Read Property: " << property;
    PageFrame* frame = V8Proxy::retrievePageFrameForCallingContext();
    // The class id and the log line are already out by now; without a frame there is no worker to
    // register an emulated object with.
    if (!frame)
        return;
    v8::Local<v8::Object> emulated =
        kova::V8GenericObject::createAndRegister(info.GetIsolate(), property.c_str(), objectName.c_str(), frame->worker());
    if (!emulated.IsEmpty())
        info.GetReturnValue().Set(emulated);
}

void namedPropertySetter(v8::Local<v8::Name> name, v8::Local<v8::Value> value,
                         const v8::PropertyCallbackInfo<v8::Value>& info) {
    HTMLObjectElement* element = objectOf(info.Holder());
    if (!element || isPendingStore(info.Holder(), name))
        return;
    std::vector<std::string> args = {kova::V8ValueToStdString(info.GetIsolate(), name),
                                     kova::V8ValueToStdString(info.GetIsolate(), value)};
    // Reported before the store, so a write that then throws has still been seen by the host.
    kova::HostEvents::reportBehavior("setAttribute", objectNameOf(element).c_str(), &args);
    // The ordinary store (an accessor's setter or a new own property of the receiver).
    const PendingStore store = {info.Holder(), name, pendingStores};
    // Without this entry, the Set below would re-enter this setter for the same property and
    // report and store it without end.
    pendingStores = &store;
    const v8::Maybe<bool> stored = info.This()->Set(info.GetIsolate()->GetCurrentContext(), name, value);
    // Runs after a failed Set too, since V8 signals a script exception by an empty result. The
    // entry must go before this call's stack frame does.
    pendingStores = store.outer;
    // Setting a result tells V8 the write is done, so it does not store a second time. After a
    // failure the pending exception is left to the script.
    if (stored.IsJust())
        info.GetReturnValue().Set(value);
}

}  // namespace V8HTMLPlugInElementCustom

namespace V8HTMLObjectElement {

void formAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNodeOfHolder<HTMLObjectElement>(info, [&](HTMLObjectElement* element) {
        info.GetReturnValue().Set(toV8(info.GetIsolate(), element->form()));
    });
}

void dataAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNodeOfHolder<HTMLObjectElement>(info, [&](HTMLObjectElement* element) {
        // Every read asks the element again, and a null string is answered as "".
        setStringResult(info, element->data().string(), NullStringAs::emptyString);
    });
}

}  // namespace V8HTMLObjectElement

}  // namespace WebCore

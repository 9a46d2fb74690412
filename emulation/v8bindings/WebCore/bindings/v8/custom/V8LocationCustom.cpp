/*
 * Serves script access to a page's location. The href and the URL parts are read from the
 * frame-bound native behind the object and turned into script strings, and a missing native leaves
 * the result unset. Replacing is the one operation here that changes the URL, and the host hears
 * of it first; reload and assign answer undefined and load nothing.
 */
#include "WebCore/bindings/v8/custom/V8LocationCustom.h"

#include <string>
#include <vector>

#include "WebCore/bindings/v8/FrameBoundObject.h"
#include "WebCore/bindings/v8/Location.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/custom/FrameBoundCallbacks.h"
#include "WebCore/bindings/v8/custom/MethodAccessor.h"
#include "events/host_events.h"
#include "events/text_conversions.h"

namespace WebCore {
namespace V8LocationCustom {

namespace {

FrameBoundObject* holderLocation(v8::Local<v8::Object> holder) {
    return nativeOfHolder<FrameBoundObject>(holder, WrapperTypes::Location);
}

void setString(v8::ReturnValue<v8::Value> result, v8::Isolate* isolate, const String& text) {
    v8::Local<v8::String> string;
    // When no script string can be made, the result is left as it was, which for a fresh callback
    // means undefined.
    if (V8Conversions::toV8String(isolate, text).ToLocal(&string))
        result.Set(string);
}

void answerUndefined(const v8::FunctionCallbackInfo<v8::Value>& info) { info.GetReturnValue().SetUndefined(); }

// These serve reads of reload and assign as properties; calling the function obtained that way
// does nothing.
MethodAccessor reloadAccessor(answerUndefined, WrapperTypes::Location);
MethodAccessor assignAccessor(answerUndefined, WrapperTypes::Location);

}  // namespace

// One body for all part getters: the header's template supplies just the function that picks the
// part.
void answerPart(const v8::PropertyCallbackInfo<v8::Value>& info, String (*part)(const FrameBoundObject&)) {
    if (FrameBoundObject* location = holderLocation(info.Holder()))
        setString(info.GetReturnValue(), info.GetIsolate(), part(*location));
}

void hrefAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    // Starts from the receiver of the read, where the part getters start from the holder; the two
    // differ when an object inherits from the location.
    if (FrameBoundObject* location = frameBoundObjectOf(info.GetIsolate(), info.This(), WrapperTypes::Location))
        setString(info.GetReturnValue(), info.GetIsolate(), Location::href(*location));
}

void reloadAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    reloadAccessor.answer(info);
}

void assignAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    assignAccessor.answer(info);
}

// Leaves its arguments untouched, so the URL is neither converted nor reported here.
void assignMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    info.GetReturnValue().SetUndefined();
}

void replaceMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    FrameBoundObject* location = holderLocation(info.Holder());
    if (!location)
        return;
    v8::Isolate* isolate = info.GetIsolate();
    String url = V8Conversions::toWebCoreString(isolate, args[0]);
    // Converting the argument can run a script's toString, and execution may be terminated during
    // it. The URL is then neither reported nor applied.
    if (isolate->IsExecutionTerminating())
        return;
    std::vector<std::string> report{kova::StringToStdString(url)};
    // Carries the URL as the script gave it, before the location takes it over.
    kova::HostEvents::reportBehavior("replace", "Location", &report);
    Location::replaceURL(*location, url);
    info.GetReturnValue().Set(info.Holder());
}

void toStringMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    FrameBoundObject* location = holderLocation(info.Holder());
    // A location without a frame leaves the result unset, a check the href getter does not make
    // itself.
    if (!location || !location->frame())
        return;
    location->frame()->domWindow();
    setString(info.GetReturnValue(), info.GetIsolate(), Location::href(*location));
}

void valueOfMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    // Needs no native, so it answers whatever object it is called on.
    info.GetReturnValue().Set(info.This());
}

}  // namespace V8LocationCustom
}  // namespace WebCore

/*
 * Connects script's view of an event to the native event behind the holder: getters read its state
 * and wrap it, while setters and methods change that same native, so a later read through these
 * callbacks sees the change. A holder without an event is tolerated throughout: reads stay
 * undefined and writes do nothing.
 */
#include "WebCore/bindings/v8/custom/V8EventCustom.h"

#include "WebCore/bindings/v8/V8DOMWrapper.h"

namespace WebCore {
namespace V8EventCustom {

namespace {

::Event* holderEvent(v8::Local<v8::Object> holder) { return nativeOfHolder<::Event>(holder, WrapperTypes::Event); }

// The member pointer picks which target is read, so both getters share the null check and the
// wrapping. An empty wrapper leaves the result unset.
void answerTarget(const v8::PropertyCallbackInfo<v8::Value>& info, Node* (::Event::*target)() const) {
    ::Event* event = holderEvent(info.Holder());
    if (!event)
        return;
    v8::Local<v8::Value> value = V8DOMWrapper::convertEventTargetToV8Object(info.GetIsolate(), (event->*target)());
    if (!value.IsEmpty())
        info.GetReturnValue().Set(value);
}

}  // namespace

void targetAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerTarget(info, &::Event::target);
}

void currentTargetAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerTarget(info, &::Event::currentTarget);
}

void timeStampAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    ::Event* event = holderEvent(info.Holder());
    v8::Local<v8::Value> date;
    // Each read builds a new Date, so two reads give equal times but different objects. If V8
    // cannot create it, nothing is answered.
    if (event && v8::Date::New(info.GetIsolate()->GetCurrentContext(), static_cast<double>(event->timeStamp())).ToLocal(&date))
        info.GetReturnValue().Set(date);
}

void returnValueAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (::Event* event = holderEvent(info.Holder()))
        info.GetReturnValue().Set(!event->defaultPrevented());
}

// Stores the opposite of what script assigns: returnValue = false sets the prevented flag to true,
// and the getter, negating again, reads false. Any value is accepted by its truthiness, so 0 and
// "" also prevent the default.
void returnValueAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    if (::Event* event = holderEvent(info.Holder()))
        event->setDefaultPrevented(!value->BooleanValue(info.GetIsolate()));
}

void cancelBubbleAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    if (::Event* event = holderEvent(info.Holder()))
        event->setCancelBubble(value->BooleanValue(info.GetIsolate()));
}

void stopPropagationMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    if (::Event* event = holderEvent(info.Holder()))
        event->stopPropagation();
    info.GetReturnValue().SetUndefined();
}

void preventDefaultMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    if (::Event* event = holderEvent(info.Holder()))
        event->preventDefault();
    info.GetReturnValue().SetUndefined();
}

}  // namespace V8EventCustom
}  // namespace WebCore

/*
 * Hands script the history object's navigation functions as property values; calling them answers
 * undefined and moves no page. A read passes from the attribute getter to a shared accessor
 * object, which ties a native callback to the History wrapper type.
 */
#include "WebCore/bindings/v8/custom/V8HistoryCustom.h"

#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/custom/MethodAccessor.h"

namespace WebCore {
namespace V8HistoryCustom {

namespace {

void moveNowhere(const v8::FunctionCallbackInfo<v8::Value>& info) { info.GetReturnValue().SetUndefined(); }

// Converts the distance (running a valueOf once) and drops it.
void goNowhere(const v8::FunctionCallbackInfo<v8::Value>& info) {
    bool ok = true;
    // The success flag is not read, so a failed conversion changes nothing here. V8 gives
    // undefined for a missing argument, so go() is converted as well.
    static_cast<void>(V8Conversions::toInt32(info.GetIsolate(), info[0], ok));
    info.GetReturnValue().SetUndefined();
}

// Shared by all history objects; back and forward differ in their accessor, not in what a call
// does.
MethodAccessor backAccessor(moveNowhere, WrapperTypes::History);
MethodAccessor forwardAccessor(moveNowhere, WrapperTypes::History);
MethodAccessor goAccessor(goNowhere, WrapperTypes::History);

void answer(MethodAccessor& accessor, const v8::PropertyCallbackInfo<v8::Value>& info) {
    accessor.answer(info);
}

}  // namespace

void backAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) { answer(backAccessor, info); }
void forwardAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) { answer(forwardAccessor, info); }
void goAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) { answer(goAccessor, info); }

}  // namespace V8HistoryCustom
}  // namespace WebCore

// The hand-written callbacks of the window: its attribute getters and setters, its methods, and
// the window shadow (the page global's template).
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"

namespace WebCore {

namespace V8DOMWindow {
void screenAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
void historyAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
void navigatorAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
void closedAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
void statusAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<void>&);
void acceptAndIgnoreSetter(v8::Local<v8::Name>, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<void>&);
void selfAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
void parentAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
// The proxy's document slot when set, else the frame's document when its window is this one.
void documentAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
void constructorAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
void locationAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
void windowAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
void topAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
// Method-like accessors: each answers a cached function of its own.
void focusAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
void blurAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
void closeAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
void postMessageAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
void toStringAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);

void alertCallback(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
void confirmCallback(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
void promptCallback(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
void findCallback(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
void ensureWindowCallback(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
void twoIntegersCallback(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
void twoNumbersCallback(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
void clearTimerCallback(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
void dispatchEventCallback(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
}  // namespace V8DOMWindow

namespace V8DOMWindowCustom {
void eventAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
void eventAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<void>&);
void eventHandlerAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
void eventHandlerAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<void>&);
void locationAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<void>&);

void setTimeoutCallback(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
void setIntervalCallback(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
void atobCallback(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
void btoaCallback(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
void addEventListenerCallback(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
void attachEventCallback(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
void removeEventListenerCallback(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
void openCallback(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);

void namedPropertyGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
void indexedPropertyGetter(uint32_t, const v8::PropertyCallbackInfo<v8::Value>&);

}  // namespace V8DOMWindowCustom

// The template of every page global: location, window, top, the hook receivers, ActiveXObject,
// then the window rows; 15 internal fields and access checks.
namespace V8DOMWindowShadow {
v8::Local<v8::ObjectTemplate> getTemplate(v8::Isolate* isolate);
// Drops the shadow; the isolate must still be alive.
void resetTemplate();
}  // namespace V8DOMWindowShadow

}  // namespace WebCore

// Script callbacks of the HTMLElement interface shared by every HTML element: the innerHTML setter
// with its plug-in report, the value getter, the script constructor that makes a detached img,
// the members answered from the element, and the element behind a callback's holder.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "dom/Node.h"

namespace WebCore {

// The holder's HTML element as T, or null for a holder without one; the wrapper's interface
// (given by the element's tag) picks T.
template <typename T>
T* holderHTMLElement(v8::Local<v8::Object> holder) {
    Node* node = nativeOfHolder<Node>(holder, WrapperTypes::Node);
    return node && node->isHTMLElement() ? static_cast<T*>(node) : nullptr;
}

namespace V8HTMLElement {
void constructorCallback(const v8::FunctionCallbackInfo<v8::Value>& info);

void innerHTMLAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void innerHTMLAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
void outerHTMLAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void valueAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void childrenAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void isContentEditableAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
// Takes the value's boolean conversion and drops it.
void draggableAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);

// insertAdjacentText, attachEvent, fireEvent: arguments 0 and 1 converted to Strings and dropped.
void twoStringsDroppingMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
}  // namespace V8HTMLElement

}  // namespace WebCore

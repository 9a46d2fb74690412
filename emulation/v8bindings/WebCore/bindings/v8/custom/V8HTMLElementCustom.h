// Script callbacks of the HTMLElement interface shared by every HTML element: the innerHTML setter
// with its plug-in report, the value getter, the script constructor that makes a detached img,
// the members answered from the element, and the element behind a callback's holder.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/MethodArguments.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "dom/HTMLCollection.h"
#include "dom/Node.h"
#include "html/HTMLElement.h"

namespace WebCore {

// The holder's HTML element as T, or null for a holder without one; the wrapper's interface
// (given by the element's tag) picks T.
template <typename T>
T* holderHTMLElement(v8::Local<v8::Object> holder) {
    Node* node = nativeOfHolder<Node>(holder, WrapperTypes::Node);
    return node && node->isHTMLElement() ? static_cast<T*>(node) : nullptr;
}

// A String the element serialises (innerHTML, outerHTML), null or empty answered as "".
template <String (HTMLElement::*Get)()>
void markupAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (HTMLElement* element = holderHTMLElement<HTMLElement>(info.Holder()))
        setStringResult(info, (element->*Get)(), NullStringAs::emptyString);
}

// A new collection the element makes (children, a form's elements), wrapped as an HTMLCollection.
template <typename T, CountedPtr<HTMLCollection> (T::*Get)()>
void collectionAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (T* element = holderHTMLElement<T>(info.Holder())) {
        CountedPtr<HTMLCollection> collection = (element->*Get)();
        info.GetReturnValue().Set(V8DOMWrapper::convertToV8Object(info.GetIsolate(), WrapperTypes::HTMLCollection, collection.get()));
    }
}

namespace V8HTMLElement {
void constructorCallback(const v8::FunctionCallbackInfo<v8::Value>& info);

void innerHTMLAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
void valueAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void isContentEditableAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
// Takes the value's boolean conversion and drops it.
void draggableAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);

// insertAdjacentText, attachEvent, fireEvent: arguments 0 and 1 converted to Strings and dropped.
void twoStringsDroppingMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
}  // namespace V8HTMLElement

}  // namespace WebCore

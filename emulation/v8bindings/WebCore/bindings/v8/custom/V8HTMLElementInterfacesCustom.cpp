/*
 * Answers the script members particular to links, canvases and forms, with getters and methods
 * working on the native element behind the holder and leaving the result unset without one.
 * Clicking and submitting come down to a mark on the element, which other code can read later,
 * followed by the element's own wrapper as the result.
 */
#include "WebCore/bindings/v8/custom/V8HTMLElementInterfacesCustom.h"

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "WebCore/bindings/v8/custom/V8CanvasCustom.h"
#include "WebCore/bindings/v8/custom/V8HTMLElementCustom.h"
#include "html/HTMLAnchorElement.h"
#include "html/HTMLCanvasElement.h"
#include "html/HTMLFormElement.h"
#include "html/HTMLNames.h"

namespace WebCore {

void V8HTMLAnchorElement::hrefAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    // The completed URL is taken as text, and a null string is answered as "".
    if (HTMLAnchorElement* anchor = holderHTMLElement<HTMLAnchorElement>(info.Holder()))
        setStringResult(info, anchor->getURLAttribute(HTMLNames::hrefAttr()).string(), NullStringAs::emptyString);
}

void V8HTMLAnchorElement::toStringCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    if (HTMLAnchorElement* anchor = holderHTMLElement<HTMLAnchorElement>(info.Holder()))
        info.GetReturnValue().Set(V8Conversions::toV8StringResult(info.GetIsolate(), anchor->toString(), NullStringAs::emptyString));
}

void V8HTMLAnchorElement::clickCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    if (HTMLAnchorElement* anchor = holderHTMLElement<HTMLAnchorElement>(info.Holder())) {
        anchor->setClicked();
        // A script can go on with the result, as in a.click().href, which would throw if this
        // answered undefined.
        info.GetReturnValue().Set(toV8(info.GetIsolate(), anchor));
    }
}

void V8HTMLCanvasElement::sizeAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value,
                                         const v8::PropertyCallbackInfo<void>& info) {
    bool ok = false;
    // The success flag is not read, so a value that fails to convert is treated like any other:
    // canvas.width = 500 leaves the canvas as it was.
    static_cast<void>(V8Conversions::toInt32(info.GetIsolate(), value, ok));
}

void V8HTMLCanvasElement::getContextCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    HTMLCanvasElement* canvas = holderHTMLElement<HTMLCanvasElement>(info.Holder());
    if (!canvas)
        return;
    v8::Isolate* isolate = info.GetIsolate();
    const String type = V8Conversions::toWebCoreString(isolate, args[0]);
    // The context is not checked here, so wrap also receives the result for an unsupported type.
    // The wrapper belongs to the isolate's current context.
    info.GetReturnValue().Set(V8CanvasRenderingContext2D::wrap(isolate->GetCurrentContext(), canvas->getContext(type)));
}

void V8HTMLFormElement::submitCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    if (HTMLFormElement* form = holderHTMLElement<HTMLFormElement>(info.Holder())) {
        // The mark is set before the wrapper is made, so it stands whatever the script does with
        // the result.
        form->setSubmitted();
        info.GetReturnValue().Set(toV8(info.GetIsolate(), form));
    }
}

}  // namespace WebCore

/*
 * Backs script access shared by HTML elements. Markup written by script is converted to a string,
 * checked for plug-ins and passed to the element, while reads fetch the element behind the holder
 * and leave the result unset without one. Some members convert their arguments and change nothing
 * on the element.
 */
#include "WebCore/bindings/v8/custom/V8HTMLElementCustom.h"

#include <string>
#include <vector>

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/custom/DetachedElementConstructor.h"
#include "WebCore/bindings/v8/custom/PlugInMarkup.h"
#include "dom/Document.h"
#include "events/host_events.h"
#include "events/text_conversions.h"
#include "html/HTMLNames.h"

namespace WebCore {

void V8HTMLElement::constructorCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
    // The factory makes a plain HTMLElement that carries the img tag, not an object of an image
    // class.
    constructDetachedElement(info, "HTMLElement",
                             [](Document* document) { return CountedPtr<HTMLElement>(new HTMLElement(HTMLNames::imgTag(), document)); });
}

void V8HTMLElement::innerHTMLAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value,
                                        const v8::PropertyCallbackInfo<void>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    HTMLElement* element = holderHTMLElement<HTMLElement>(info.Holder());
    if (!element)
        return;
    const String markup = V8Conversions::toWebCoreStringWithNullCheck(isolate, value);
    // Markup that names no plug-in goes unreported. The report precedes the write, so it is sent
    // even when the element then refuses the markup.
    if (namesPlugIn(markup)) {
        std::vector<std::string> args;
        args.push_back(kova::StringToStdString(markup));
        kova::HostEvents::reportBehavior("setInnerHTML", "element", &args);
    }
    // The element signals failure through this code, which becomes a script exception after the
    // write.
    ExceptionCode code = 0;
    element->setInnerHTML(markup, code);
    throwIfDOMException(isolate, code);
}

void V8HTMLElement::valueAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    HTMLElement* element = holderHTMLElement<HTMLElement>(info.Holder());
    if (!element)
        return;
    // Lowering the name makes "TEXTAREA" and "textarea" match. A text area's value is its markup;
    // another element with value="a" answers "a".
    if (element->nodeName().lower() == "textarea")
        setStringResult(info, element->innerHTML(), NullStringAs::emptyString);
    else
        setStringResult(info, element->getAttributeQName(HTMLNames::valueAttr()), NullStringAs::emptyString);
}

void V8HTMLElement::isContentEditableAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (HTMLElement* element = holderHTMLElement<HTMLElement>(info.Holder()))
        info.GetReturnValue().Set(element->isContentEditable());
}

void V8HTMLElement::draggableAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value,
                                        const v8::PropertyCallbackInfo<void>& info) {
    static_cast<void>(value->BooleanValue(info.GetIsolate()));
}

void V8HTMLElement::twoStringsDroppingMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    // Argument 0 is converted before argument 1, an order a script can observe if its objects
    // define toString.
    V8Conversions::toWebCoreString(info.GetIsolate(), args[0]);
    V8Conversions::toWebCoreString(info.GetIsolate(), args[1]);
}

}  // namespace WebCore

/*
 * Reads and writes one attribute of the element behind a property's holder, under the qualified
 * name that the accessor templates pass in.
 */
#include "WebCore/bindings/v8/custom/V8ReflectedAttribute.h"

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "dom/Element.h"
#include "dom/ExceptionCode.h"

namespace WebCore {

void readReflectedAttribute(const QualifiedName& name, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (Element* element = nativeOfHolder<Element>(info.Holder(), WrapperTypes::Node))
        setStringResult(info, element->getAttributeQName(name), NullStringAs::emptyString);
}

void writeReflectedAttribute(const QualifiedName& name, v8::Local<v8::Value> value,
                             const v8::PropertyCallbackInfo<void>& info) {
    Element* element = nativeOfHolder<Element>(info.Holder(), WrapperTypes::Node);
    if (!element)
        return;
    // Converted only after the element is found: converting an object can run its own toString,
    // which a write to a holder without an element must not trigger.
    String text = V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value);
    ExceptionCode ignored = 0;
    element->setAttributeQName(name, InternedString(text), ignored);
}

}  // namespace WebCore

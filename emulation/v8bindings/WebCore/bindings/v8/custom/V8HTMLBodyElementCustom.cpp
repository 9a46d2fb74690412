/*
 * Answers a read of one of the body's on-event properties: the property name becomes an event
 * type, the element is asked for its attribute listener of that type, and the script function
 * behind the listener goes back to the caller.
 */
#include "WebCore/bindings/v8/custom/V8HTMLBodyElementCustom.h"

#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8EventListener.h"
#include "WebCore/bindings/v8/custom/V8HTMLElementCustom.h"
#include "html/HTMLElement.h"

namespace WebCore {

void V8HTMLBodyElement::eventHandlerAttrGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info) {
    try {
        HTMLElement* body = holderHTMLElement<HTMLElement>(info.Holder());
        if (!body || !name->IsString())
            return;
        // Drops the two leading characters, so "onload" looks up "load".
        const String eventType = V8Conversions::toWebCoreString(info.GetIsolate(), name).substring(2);
        EventListener* listener = body->getAttributeEventListener(InternedString(eventType));
        v8::Local<v8::Object> function;
        // No listener, or one not backed by script, casts to null and leaves the function empty.
        if (auto* scriptListener = dynamic_cast<V8AbstractEventListener*>(listener))
            function = scriptListener->getListenerObject();
        if (function.IsEmpty())
            info.GetReturnValue().SetNull();
        else
            info.GetReturnValue().Set(function);
    } catch (...) {
        info.GetReturnValue().SetUndefined();
    }
}

}  // namespace WebCore

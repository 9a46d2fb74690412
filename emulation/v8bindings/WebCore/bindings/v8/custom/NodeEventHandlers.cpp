#include "WebCore/bindings/v8/custom/NodeEventHandlers.h"

#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8EventListener.h"
#include "dom/Node.h"

namespace WebCore {

void nodeEventHandlerGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info) {
    try {
        Node* node = nativeOfHolder<Node>(info.Holder(), WrapperTypes::Node);
        if (!node || !name->IsString())
            return;
        const InternedString type(V8Conversions::toWebCoreString(info.GetIsolate(), name).substring(2));
        // A markup listener compiles its function on this first read.
        auto* listener = dynamic_cast<V8AbstractEventListener*>(node->getAttributeEventListener(type));
        v8::Local<v8::Object> object;
        if (listener)
            object = listener->getListenerObject();
        if (object.IsEmpty())
            info.GetReturnValue().SetNull();
        else
            info.GetReturnValue().Set(object);
    } catch (...) {
        info.GetReturnValue().SetUndefined();
    }
}

}  // namespace WebCore

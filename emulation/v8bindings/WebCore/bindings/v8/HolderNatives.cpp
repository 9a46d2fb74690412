/*
 * Turns a script value into a Node pointer only once the requested interface's template recognises
 * it, so an object of another interface yields null before any native is read.
 */
#include "WebCore/bindings/v8/HolderNatives.h"

#include "WebCore/bindings/v8/InterfaceTemplates.h"

namespace WebCore {

Node* nodeArgument(v8::Isolate* isolate, v8::Local<v8::Value> value, WrapperType interface) {
    if (!value->IsObject())
        return nullptr;
    v8::Local<v8::FunctionTemplate> interfaceTemplate = V8DOMWrapper::getTemplate(isolate, interface);
    if (interfaceTemplate.IsEmpty() || !interfaceTemplate->HasInstance(value))
        return nullptr;
    return nativeOfHolder<Node>(value.As<v8::Object>(), WrapperTypes::Node);
}

}  // namespace WebCore

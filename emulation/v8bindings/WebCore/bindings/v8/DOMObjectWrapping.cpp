/*
 * Supplies toV8DOMObject with the steps that need no knowledge of the native's class: looking up a
 * recorded wrapper, instantiating a bare one and recording it. A new object has no native until
 * recordDOMObjectWrapper pairs the two and enters them in the map.
 */
#include "WebCore/bindings/v8/DOMObjectWrapping.h"

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"

namespace WebCore {

v8::Local<v8::Object> instantiateDOMWrapper(v8::Isolate* isolate, WrapperType type) {
    v8::EscapableHandleScope scope(isolate);
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    v8::Local<v8::FunctionTemplate> desc = V8DOMWrapper::getTemplate(isolate, type);
    if (desc.IsEmpty() || context.IsEmpty())
        return {};
    v8::Local<v8::Function> constructor;
    v8::Local<v8::Object> wrapper;
    if (!desc->GetFunction(context).ToLocal(&constructor) || !constructor->NewInstance(context).ToLocal(&wrapper))
        return {};
    return scope.Escape(wrapper);
}

v8::Local<v8::Object> existingDOMObjectWrapper(v8::Isolate* isolate, void* native) {
    return DOMData::getCurrent().getStore().domObjectMap().get(isolate, native);
}

void recordDOMObjectWrapper(v8::Isolate* isolate, v8::Local<v8::Object> wrapper, WrapperType type, void* native) {
    // This takes no reference itself: the caller must already have added the one the wrapper
    // holds, as toV8DOMObject does.
    setDOMWrapper(wrapper, type, native);
    setJSWrapperForDOMObject(isolate, native, wrapper);
}

}  // namespace WebCore

#include "WebCore/bindings/v8/custom/FrameBoundCallbacks.h"

#include "WebCore/bindings/v8/FrameBoundObject.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/PageFrame.h"

namespace WebCore {

bool frameAccessCheck(v8::Local<v8::Context>, v8::Local<v8::Object> accessed, v8::Local<v8::Value> data) {
    if (!data->IsInt32())
        return false;
    auto* object = nativeOfHolder<FrameBoundObject>(accessed, data.As<v8::Int32>()->Value());
    if (!object || !object->frame())
        return false;
    object->frame()->domWindow();
    return true;
}

FrameBoundObject* frameBoundObjectOf(v8::Isolate* isolate, v8::Local<v8::Object> receiver, WrapperType type, bool* found) {
    v8::Local<v8::FunctionTemplate> desc = V8DOMWrapper::getTemplate(isolate, type);
    v8::Local<v8::Object> instance = desc.IsEmpty() ? v8::Local<v8::Object>() : receiver->FindInstanceInPrototypeChain(desc);
    if (found)
        *found = !instance.IsEmpty();
    return instance.IsEmpty() ? nullptr : nativeOfHolder<FrameBoundObject>(instance, type);
}

v8::Local<v8::FunctionTemplate> MethodAccessor::functionTemplate(v8::Isolate* isolate, bool framed) {
    const int generation = currentTemplateGeneration();
    if (generation != m_generation || isolate != m_isolate) {
        m_generation = generation;
        m_isolate = isolate;
        m_templates[0] = {};
        m_templates[1] = {};
    }
    v8::Eternal<v8::FunctionTemplate>& slot = m_templates[framed ? 0 : 1];
    if (slot.IsEmpty()) {
        v8::Local<v8::Signature> signature = v8::Signature::New(isolate, V8DOMWrapper::getTemplate(isolate, m_receiverType));
        slot.Set(isolate, v8::FunctionTemplate::New(isolate, m_callback, v8::Local<v8::Value>(), signature));
    }
    return slot.Get(isolate);
}

void MethodAccessor::answer(const v8::PropertyCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    bool found = false;
    FrameBoundObject* object = frameBoundObjectOf(isolate, info.This(), m_receiverType, &found);
    const bool framed = !found || (object && object->frame());
    if (object && object->frame())
        object->frame()->domWindow();
    v8::Local<v8::Function> function;
    if (functionTemplate(isolate, framed)->GetFunction(isolate->GetCurrentContext()).ToLocal(&function))
        info.GetReturnValue().Set(function);
}

}  // namespace WebCore

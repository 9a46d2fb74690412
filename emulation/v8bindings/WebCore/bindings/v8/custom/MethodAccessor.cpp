/*
 * Reading the accessor and calling the function it yields are separate steps. The read finds the
 * holder, picks one of two cached templates by whether the holder has a frame, and answers that
 * template's function for the current context. The call gets back to the accessor through the
 * function's data and checks its own receiver, so an unsuitable receiver fails when calling, not
 * when reading.
 */
#include "WebCore/bindings/v8/custom/MethodAccessor.h"

#include "WebCore/bindings/v8/FrameBoundObject.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "WebCore/bindings/v8/custom/FrameBoundCallbacks.h"
#include "engine/callback_guard.h"

namespace WebCore {

namespace {
constexpr int kTypeError = 3;
}

PageFrame* MethodAccessor::frameBoundFrame(v8::Local<v8::Object> holder, WrapperType holderType) {
    FrameBoundObject* object = nativeOfHolder<FrameBoundObject>(holder, holderType);
    return object ? object->frame() : nullptr;
}

v8::Local<v8::Object> MethodAccessor::holderOf(v8::Isolate* isolate, v8::Local<v8::Value> receiver) const {
    return instanceInPrototypeChain(isolate, receiver, m_holderType);
}

void MethodAccessor::call(const v8::FunctionCallbackInfo<v8::Value>& info) {
    // The data is a bare pointer to the accessor, so the accessor has to outlive every function
    // made from it.
    const auto* accessor = static_cast<const MethodAccessor*>(info.Data().As<v8::External>()->Value());
    if (accessor->m_check == ReceiverCheck::holderInChain && accessor->holderOf(info.GetIsolate(), info.This()).IsEmpty()) {
        V8Proxy::throwError(kTypeError, "Illegal invocation");
        return;
    }
    accessor->m_callback(info);
}

v8::Local<v8::FunctionTemplate> MethodAccessor::functionTemplate(v8::Isolate* isolate, bool framed) {
    const int generation = currentTemplateGeneration();
    // A template belongs to one isolate and one generation; when either changes, both slots are
    // emptied and filled again on demand.
    if (generation != m_generation || isolate != m_isolate) {
        m_generation = generation;
        m_isolate = isolate;
        m_templates[0] = {};
        m_templates[1] = {};
    }
    // Slot 0 serves holders with a frame, slot 1 those without.
    v8::Eternal<v8::FunctionTemplate>& slot = m_templates[framed ? 0 : 1];
    if (slot.IsEmpty())
        slot.Set(isolate, v8::FunctionTemplate::New(isolate, kova::guarded<&call>, v8::External::New(isolate, this)));
    return slot.Get(isolate);
}

void MethodAccessor::answer(const v8::PropertyCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Object> holder = holderOf(isolate, info.This());
    PageFrame* frame = holder.IsEmpty() ? nullptr : m_frameOf(holder, m_holderType);
    if (frame)
        frame->domWindow();
    v8::Local<v8::Function> function;
    // A receiver with no holder in its chain gets the framed function too. A template yields one
    // function per context, so repeated reads there give the same function object while the slot
    // is kept.
    if (functionTemplate(isolate, holder.IsEmpty() || frame)->GetFunction(isolate->GetCurrentContext()).ToLocal(&function))
        info.GetReturnValue().Set(function);
}

}  // namespace WebCore

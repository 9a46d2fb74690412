// Accessors that answer a method's function rather than hold the method (so that they stay
// readable across their holder's access check). Each keeps, per template generation, one function
// template for a holder with a frame and one for a holder without. The functions accept as receiver
// an object whose prototype chain holds an instance of the holder's interface; the engine's own
// receiver check looks at the receiver alone, so the function walks the chain itself.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/WrapperType.h"

class PageFrame;

namespace WebCore {

enum class ReceiverCheck { holderInChain, none };

class MethodAccessor {
public:
    // The frame of a holder instance (an instance of the holder type's template), or null.
    using FrameOfHolder = PageFrame* (*)(v8::Local<v8::Object> holder, WrapperType holderType);

    // Holders of frame-bound natives (Location, History).
    static PageFrame* frameBoundFrame(v8::Local<v8::Object> holder, WrapperType holderType);

    MethodAccessor(v8::FunctionCallback callback, WrapperType holderType, FrameOfHolder frameOf = frameBoundFrame,
                   ReceiverCheck check = ReceiverCheck::holderInChain)
        : m_callback(callback), m_holderType(holderType), m_frameOf(frameOf), m_check(check) {}

    // Answers the method's function for the accessor's receiver.
    void answer(const v8::PropertyCallbackInfo<v8::Value>& info);

private:
    static void call(const v8::FunctionCallbackInfo<v8::Value>& info);
    v8::Local<v8::Object> holderOf(v8::Isolate* isolate, v8::Local<v8::Value> receiver) const;
    v8::Local<v8::FunctionTemplate> functionTemplate(v8::Isolate* isolate, bool framed);

    v8::FunctionCallback m_callback;
    WrapperType m_holderType;
    FrameOfHolder m_frameOf;
    ReceiverCheck m_check;
    int m_generation = -1;
    v8::Isolate* m_isolate = nullptr;
    // Eternal handles: nothing to release when the isolate goes.
    v8::Eternal<v8::FunctionTemplate> m_templates[2];
};

}  // namespace WebCore

// What Location and History share: the access check that lets scripts reach only objects that
// belong to a frame, and the accessors that answer a method's function (readable across that
// check), each keeping one function template for framed holders and one for frameless ones.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/WrapperType.h"

namespace WebCore {

class FrameBoundObject;

// Access check of the frame-bound types; the data is the type. Refuses objects without a frame.
bool frameAccessCheck(v8::Local<v8::Context> accessingContext, v8::Local<v8::Object> accessed, v8::Local<v8::Value> data);

// The frame-bound native of the first instance of the type's template in the receiver's prototype
// chain; null when there is none or it holds no native. `found` tells whether an instance was met.
FrameBoundObject* frameBoundObjectOf(v8::Isolate* isolate, v8::Local<v8::Object> receiver, WrapperType type,
                                     bool* found = nullptr);

// The two function templates of one method of a frame-bound type, kept per template generation.
class MethodAccessor {
public:
    MethodAccessor(v8::FunctionCallback callback, WrapperType receiverType)
        : m_callback(callback), m_receiverType(receiverType) {}

    // Answers the method's function for the accessor's receiver.
    void answer(const v8::PropertyCallbackInfo<v8::Value>& info);

private:
    v8::Local<v8::FunctionTemplate> functionTemplate(v8::Isolate* isolate, bool framed);

    v8::FunctionCallback m_callback;
    WrapperType m_receiverType;
    int m_generation = -1;
    v8::Isolate* m_isolate = nullptr;
    // Eternal handles: nothing to release when the isolate goes.
    v8::Eternal<v8::FunctionTemplate> m_templates[2];
};

}  // namespace WebCore

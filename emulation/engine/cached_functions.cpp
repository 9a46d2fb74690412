/*
 * Builds a function template when the template generation changes and serves later calls from it,
 * so that repeated requests in one generation share a template.
 */
#include "engine/cached_functions.h"

#include "thread/emulate_thread.h"

namespace kova {

CachedFunction& CachedFunction::valueOf() {
    static CachedFunction function;
    return function;
}

CachedFunction& CachedFunction::toString() {
    static CachedFunction function;
    return function;
}

void CachedFunction::releaseAll() {
    valueOf().release();
    toString().release();
}

void CachedFunction::use(v8::Isolate* isolate, const EngineCall<v8::FunctionCallback>& call,
                         v8::Local<v8::Function>* out) {
    v8::EscapableHandleScope scope(isolate);
    const int generation = V8EmulateThread::templateGeneration();
    // Within a generation the template keeps the callback and data it was built with; a later
    // call's callback only decides between handing out and dropping. After a drop, out stays
    // untouched until the generation changes.
    if (generation_ != generation) {
        generation_ = generation;
        template_.Reset(isolate, v8::FunctionTemplate::New(isolate, call.callback, call.data));
    }
    if (template_.IsEmpty())
        return;
    if (!call.callback) {
        template_.Reset();
        return;
    }
    v8::Local<v8::Function> function;
    if (template_.Get(isolate)->GetFunction(isolate->GetCurrentContext()).ToLocal(&function))
        *out = scope.Escape(function);
}

}  // namespace kova

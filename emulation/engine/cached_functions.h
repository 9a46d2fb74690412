// The two process-wide cached function templates behind V8SetValueOfFunCallback and
// V8SetToStringFunCallback, rebuilt once per template generation.
#pragma once

#include <v8.h>

#include "engine/host_functions.h"

namespace kova {

class CachedFunction {
public:
    // The steps of the two exports: rebuild on a new generation, then hand out the function
    // (callback given) or drop the cache (null callback).
    void use(v8::Isolate* isolate, const EngineCall<v8::FunctionCallback>& call, v8::Local<v8::Function>* out);
    void release() { template_.Reset(); }

    static CachedFunction& valueOf();
    static CachedFunction& toString();
    // Emulation thread, before its isolate goes: no handle may outlive it.
    static void releaseAll();

private:
    v8::Global<v8::FunctionTemplate> template_;
    int generation_ = 0;
};

}  // namespace kova

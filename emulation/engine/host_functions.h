// The host's functions as the engine calls them: a trampoline of the library, with the host
// function in the callback data, that keeps the host's C++ exceptions out of the engine's frames.
#pragma once

#include <v8.h>

#include "lumo64.h"

namespace kova {

template <typename Callback>
struct EngineCall {
    Callback callback = nullptr;  // null for a null host function
    v8::Local<v8::Value> data;
};

EngineCall<v8::FunctionCallback> engineInvocation(v8::Isolate* isolate, LumoInvocationCallback host);
EngineCall<v8::IndexedPropertyGetterCallback> engineIndexedGetter(v8::Isolate* isolate, LumoIndexedGetter host);
// The named getter and setter share one callback data.
v8::NamedPropertyHandlerConfiguration engineNamedHandlers(v8::Isolate* isolate, LumoNamedGetter getter,
                                                          LumoNamedSetter setter);

}  // namespace kova

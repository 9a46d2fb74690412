/*
 * Lets the engine call host functions through trampolines of this file. Each trampoline takes the
 * host function back out of the callback data and calls it by guardedHostCall, with the engine's
 * arguments recast to the host's types. A lone function is itself the data; a named getter and
 * setter travel as the address of one interned pair. A null host function gets a null callback, so
 * no trampoline runs without a function to call.
 */
#include "engine/host_functions.h"

#include <cstring>
#include <set>
#include <utility>

#include "engine/callback_guard.h"
#include "events/host_call_guard.h"

namespace kova {

namespace {

using PropertyInfo = v8::PropertyCallbackInfo<v8::Value>;
using NamedPair = std::pair<LumoNamedGetter, LumoNamedSetter>;

// A local handle is passed to the host as the address of its slot.
LumoLocalHandle hostHandle(v8::Local<v8::Value> value) {
    LumoLocalHandle handle;
    // Copies the one pointer a local handle consists of, since the class does not give it out. The
    // slot belongs to the engine's handle scope, so the host's handle is good only during the
    // call.
    std::memcpy(&handle, static_cast<const void*>(&value), sizeof handle);
    return handle;
}

const LumoPropertyInfo* hostInfo(const PropertyInfo& info) { return reinterpret_cast<const LumoPropertyInfo*>(&info); }

// The external value carries no type: Host must be exactly the type given to dataOf.
template <typename Host>
Host hostIn(v8::Local<v8::Value> data) {
    return reinterpret_cast<Host>(data.As<v8::External>()->Value());
}

template <typename Host>
v8::Local<v8::Value> dataOf(v8::Isolate* isolate, Host host) {
    return v8::External::New(isolate, reinterpret_cast<void*>(host));
}

// The pairs live for the process: a host has a fixed set of functions, and templates made with a
// pair may outlive any one isolate's bookkeeping.
const NamedPair* internPair(LumoNamedGetter getter, LumoNamedSetter setter) {
    static auto* pairs = new std::set<NamedPair>();
    // Set nodes never move, so the address stays good as pairs are added, and a repeated pair
    // gives the same address.
    return &*pairs->emplace(getter, setter).first;
}

void invoke(const v8::FunctionCallbackInfo<v8::Value>& info) {
    guardedHostCall(hostIn<LumoInvocationCallback>(info.Data()), reinterpret_cast<const LumoCallbackInfo*>(&info));
}

void indexedGet(uint32_t index, const PropertyInfo& info) {
    guardedHostCall(hostIn<LumoIndexedGetter>(info.Data()), index, hostInfo(info));
}

const NamedPair& pairOf(const PropertyInfo& info) { return *hostIn<const NamedPair*>(info.Data()); }

void namedGet(v8::Local<v8::Name> name, const PropertyInfo& info) {
    guardedHostCall(pairOf(info).first, hostHandle(name), hostInfo(info));
}

void namedSet(v8::Local<v8::Name> name, v8::Local<v8::Value> value, const PropertyInfo& info) {
    guardedHostCall(pairOf(info).second, hostHandle(name), hostHandle(value), hostInfo(info));
}

template <typename Callback, typename Host>
EngineCall<Callback> engineCall(v8::Isolate* isolate, Callback trampoline, Host host) {
    if (!host)
        return {};
    return {trampoline, dataOf(isolate, host)};
}

}  // namespace

EngineCall<v8::FunctionCallback> engineInvocation(v8::Isolate* isolate, LumoInvocationCallback host) {
    return engineCall<v8::FunctionCallback>(isolate, guarded<&invoke>, host);
}

EngineCall<v8::IndexedPropertyGetterCallback> engineIndexedGetter(v8::Isolate* isolate, LumoIndexedGetter host) {
    return engineCall<v8::IndexedPropertyGetterCallback>(isolate, guarded<&indexedGet>, host);
}

v8::NamedPropertyHandlerConfiguration engineNamedHandlers(v8::Isolate* isolate, LumoNamedGetter getter,
                                                          LumoNamedSetter setter) {
    // With a getter alone the pair is {getter, null}, and namedSet is not installed, so the null
    // is never called.
    return v8::NamedPropertyHandlerConfiguration(getter ? guarded<&namedGet> : nullptr, setter ? guarded<&namedSet> : nullptr, nullptr,
                                                 nullptr, nullptr,
                                                 v8::External::New(isolate, const_cast<NamedPair*>(internPair(getter, setter))));
}

}  // namespace kova

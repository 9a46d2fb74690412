// Script values for the host's own callbacks. They act only on the emulation thread, where the
// host's callbacks run inside script calls; elsewhere there is no isolate to act on.
#include <v8.h>

#include <cstring>

#include "engine/cached_functions.h"
#include "engine/calling_context.h"
#include "engine/engine_runtime.h"
#include "engine/host_bindings.h"
#include "engine/host_functions.h"
#include "events/host_events.h"
#include "events/text_conversions.h"
#include "lumo64.h"
#include "worker/current_worker.h"

using namespace kova;

namespace {

constexpr const char* kLogFile = "VXJSEngineInterface";

static_assert(sizeof(v8::Local<v8::Value>) == sizeof(LumoLocalHandle), "a local handle is one slot address");
static_assert(sizeof(v8::Global<v8::Value>) == sizeof(LumoPersistentHandle), "a persistent handle is one slot address");

template <typename T>
v8::Local<T> local(LumoLocalHandle handle) {
    v8::Local<T> value;
    std::memcpy(static_cast<void*>(&value), &handle, sizeof handle);
    return value;
}

template <typename T>
void store(v8::Local<T> value, LumoLocalHandle* out) {
    std::memcpy(out, static_cast<const void*>(&value), sizeof *out);
}

template <typename T>
v8::Global<T>* persistent(LumoPersistentHandle* storage) {
    return reinterpret_cast<v8::Global<T>*>(storage);
}

const v8::PropertyCallbackInfo<v8::Value>& propertyInfo(const LumoPropertyInfo* info) {
    return *reinterpret_cast<const v8::PropertyCallbackInfo<v8::Value>*>(info);
}

// The emulation isolate when called on its thread and the engine is alive (else logs when asked).
v8::Isolate* liveIsolate(const char* exportName) {
    if (EngineRuntime::isDead()) {
        if (exportName)
            KOVA_LOG(4, kLogFile) << exportName << " fail: V8 is dead";
        return nullptr;
    }
    return EngineRuntime::isolateOfThisThread();
}

// The same, and only inside a script: with no context entered there is no handle scope to make
// values in and no context to make them for (a host callback outside any script, such as a log
// line between requests).
v8::Isolate* scriptIsolate(const char* exportName) {
    v8::Isolate* isolate = liveIsolate(exportName);
    return isolate && isolate->InContext() ? isolate : nullptr;
}

// The host's storage gets the handle's slot address, once; the weak handle itself is the
// library's, so the collector never writes into the host's memory.
void bind(v8::Isolate* isolate, v8::Local<v8::Object> object, void* native, LumoPersistentHandle* out) {
    v8::HandleScope scope(isolate);
    if (isolate->IsExecutionTerminating()) {
        v8::Persistent<v8::Object> strong(isolate, object);  // the host's; its destructor leaves it
        std::memcpy(out, static_cast<const void*>(&strong), sizeof *out);
        return;
    }
    *out = HostBindings::bindWeak(isolate, object);
    if (object->InternalFieldCount() > 0)
        object->SetInternalField(0, v8::External::New(isolate, native));
}

template <bool (v8::Value::*test)() const>
unsigned char is(LumoLocalHandle* value) {
    if (!value || !*value)
        return 0;
    const v8::Value* raw = *local<v8::Value>(*value);
    return (raw->*test)() ? 1 : 0;
}

}  // namespace

extern "C" LUMO_EXPORT void V8GetFucntionTemplate(const char* className, LumoPersistentHandle* cache,
                                                  LumoInvocationCallback callback) {
    v8::Isolate* isolate = liveIsolate("V8GetFucntionTemplate");
    if (!isolate || !className || !cache || *cache)
        return;
    v8::HandleScope scope(isolate);
    const EngineCall<v8::FunctionCallback> call = engineInvocation(isolate, callback);
    v8::Local<v8::FunctionTemplate> functionTemplate = v8::FunctionTemplate::New(isolate, call.callback, call.data);
    v8::Local<v8::String> name;
    if (v8::String::NewFromUtf8(isolate, className).ToLocal(&name))
        functionTemplate->SetClassName(name);
    persistent<v8::FunctionTemplate>(cache)->Reset(isolate, functionTemplate);
}

extern "C" LUMO_EXPORT void V8ConfigureTemplate(const void* required, int internalFieldCount, LumoNamedGetter getter,
                                                LumoNamedSetter setter, LumoIndexedGetter indexedGetter,
                                                LumoInvocationCallback callAsFunction,
                                                LumoPersistentHandle* functionTemplate) {
    v8::Isolate* isolate = liveIsolate("V8ConfigureTemplate");
    if (!isolate || !required || !functionTemplate || !*functionTemplate)
        return;
    v8::HandleScope scope(isolate);
    v8::Local<v8::ObjectTemplate> instance =
        persistent<v8::FunctionTemplate>(functionTemplate)->Get(isolate)->InstanceTemplate();
    instance->SetInternalFieldCount(internalFieldCount);
    instance->SetHandler(engineNamedHandlers(isolate, getter, setter));
    const EngineCall<v8::IndexedPropertyGetterCallback> indexed = engineIndexedGetter(isolate, indexedGetter);
    instance->SetHandler(
        v8::IndexedPropertyHandlerConfiguration(indexed.callback, nullptr, nullptr, nullptr, nullptr, indexed.data));
    const EngineCall<v8::FunctionCallback> call = engineInvocation(isolate, callAsFunction);
    instance->SetCallAsFunctionHandler(call.callback, call.data);
}

extern "C" LUMO_EXPORT void V8NewPersistentFromObj(LumoLocalHandle object, void* native, LumoPersistentHandle* out) {
    v8::Isolate* isolate = scriptIsolate("V8NewPersistentFromObj");
    if (isolate && object && out)
        bind(isolate, local<v8::Object>(object), native, out);
}

extern "C" LUMO_EXPORT void V8NewPersistent(LumoLocalHandle functionTemplate, void* native, LumoPersistentHandle* out) {
    v8::Isolate* isolate = scriptIsolate("V8NewPersistent");
    if (!isolate || !functionTemplate || !out)
        return;
    v8::HandleScope scope(isolate);
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    v8::Local<v8::Function> function;
    v8::Local<v8::Object> instance;
    if (!local<v8::FunctionTemplate>(functionTemplate)->GetFunction(context).ToLocal(&function) ||
        !function->NewInstance(context).ToLocal(&instance)) {
        KOVA_LOG(4, kLogFile) << "Fatal error! Can't create generic Object in Getter!";
        return;
    }
    bind(isolate, instance, native, out);
}

extern "C" LUMO_EXPORT unsigned char V8HasRealNamedProperty(const LumoPropertyInfo* info, LumoLocalHandle key) {
    v8::Isolate* isolate = scriptIsolate(nullptr);
    if (!isolate || !info || !key)
        return 0;
    const auto& property = propertyInfo(info);
    return property.Holder()
                       ->HasRealNamedProperty(isolate->GetCurrentContext(), local<v8::Name>(key))
                       .FromMaybe(false)
               ? 1
               : 0;
}

extern "C" LUMO_EXPORT unsigned char V8SetHolder(const LumoPropertyInfo* info, LumoLocalHandle key, LumoLocalHandle* value) {
    v8::Isolate* isolate = scriptIsolate(nullptr);
    if (!isolate || !info || !key || !value || !*value)
        return 0;
    return propertyInfo(info)
                       .Holder()
                       ->Set(isolate->GetCurrentContext(), local<v8::Value>(key), local<v8::Value>(*value))
                       .FromMaybe(false)
               ? 1
               : 0;
}

extern "C" LUMO_EXPORT void V8ThrowException(const char* text) {
    v8::Isolate* isolate = scriptIsolate(nullptr);
    v8::Local<v8::String> message;
    if (isolate && text && v8::String::NewFromUtf8(isolate, text).ToLocal(&message))
        isolate->ThrowException(message);
}

extern "C" LUMO_EXPORT unsigned char V8IsObject(LumoLocalHandle* value) { return is<&v8::Value::IsObject>(value); }
extern "C" LUMO_EXPORT unsigned char V8IsFunction(LumoLocalHandle* value) { return is<&v8::Value::IsFunction>(value); }
extern "C" LUMO_EXPORT unsigned char V8IsBoolean(LumoLocalHandle* value) { return is<&v8::Value::IsBoolean>(value); }
extern "C" LUMO_EXPORT unsigned char V8IsDate(LumoLocalHandle* value) { return is<&v8::Value::IsDate>(value); }
extern "C" LUMO_EXPORT unsigned char V8IsString(LumoLocalHandle* value) { return is<&v8::Value::IsString>(value); }
extern "C" LUMO_EXPORT unsigned char V8IsNumber(LumoLocalHandle* value) { return is<&v8::Value::IsNumber>(value); }

extern "C" LUMO_EXPORT int V8ObjectToString(LumoLocalHandle value, std::string* out) {
    v8::Isolate* isolate = scriptIsolate(nullptr);
    const std::string text = isolate && value ? V8ValueToStdString(isolate, local<v8::Value>(value)) : std::string();
    if (out)
        *out = text;
    return text.empty() ? -14 : 0;
}

extern "C" LUMO_EXPORT void* V8GetBehaviorRootHandle(void) { return currentBehaviorRoot(); }

extern "C" LUMO_EXPORT void NewV8String(LumoLocalHandle* out, const char* text) {
    v8::Isolate* isolate = scriptIsolate(nullptr);
    v8::Local<v8::String> string;
    if (isolate && out && text && v8::String::NewFromUtf8(isolate, text).ToLocal(&string))
        store(string, out);
}

extern "C" LUMO_EXPORT void V8CloseString(LumoLocalHandle* out, LumoLocalHandle text) {
    v8::Isolate* isolate = scriptIsolate(nullptr);
    if (!isolate || !out)
        return;
    v8::EscapableHandleScope scope(isolate);
    store(scope.Escape(local<v8::String>(text)), out);
}

extern "C" LUMO_EXPORT int V8IsCallingContextEmpty(void) {
    return hasCallingScript(liveIsolate(nullptr)) ? 0 : 1;
}

extern "C" LUMO_EXPORT void V8True(LumoLocalHandle* out) {
    if (v8::Isolate* isolate = scriptIsolate(nullptr); isolate && out)
        store(v8::True(isolate), out);
}

extern "C" LUMO_EXPORT void V8Null(LumoLocalHandle* out) {
    if (v8::Isolate* isolate = scriptIsolate(nullptr); isolate && out)
        store(v8::Null(isolate), out);
}

namespace {

void useCached(CachedFunction& cache, LumoInvocationCallback callback, LumoLocalHandle* out) {
    v8::Isolate* isolate = scriptIsolate(nullptr);
    if (!isolate || !out)
        return;
    v8::Local<v8::Function> function;
    cache.use(isolate, engineInvocation(isolate, callback), &function);
    if (!function.IsEmpty())
        store(function, out);
}

}  // namespace

extern "C" LUMO_EXPORT void V8SetValueOfFunCallback(LumoInvocationCallback callback, LumoLocalHandle* out) {
    useCached(CachedFunction::valueOf(), callback, out);
}

extern "C" LUMO_EXPORT void V8SetToStringFunCallback(LumoInvocationCallback callback, LumoLocalHandle* out) {
    useCached(CachedFunction::toString(), callback, out);
}

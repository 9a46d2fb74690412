// Script values for the host's own callbacks. They act only on the emulation thread, where the
// host's callbacks run inside script calls; elsewhere there is no isolate to act on.
#include <v8.h>

#include <cstring>

#include "engine/cached_functions.h"
#include "engine/calling_context.h"
#include "engine/engine_runtime.h"
#include "engine/export_guard.h"
#include "engine/host_bindings.h"
#include "engine/host_functions.h"
#include "engine/host_templates.h"
#include "events/host_events.h"
#include "events/text_conversions.h"
#include "lumo64.h"
#include "thread/emulate_thread.h"
#include "worker/current_worker.h"

using namespace kova;

namespace {

// Lets the host's callbacks make, test, convert and bind script values through plain slot
// addresses. An export that touches a value first gets its isolate from liveIsolate or the
// stricter scriptIsolate, then turns the host's handle into a V8 local with hostValue or local,
// and writes results back with store or bind. Templates have an order: V8GetFucntionTemplate
// registers one with HostTemplates, V8ConfigureTemplate may then change it, and the first
// V8NewPersistent ends that phase. When an export that writes a handle is refused, it mostly
// leaves the host's output slot untouched.
constexpr const char* kLogFile = "VXJSEngineInterface";
// The most internal fields an instance of a host template may have (the engine's own bound).
constexpr int kMaxInternalFields = 252;

// local and store copy handles byte by byte, so a size mismatch must stop the build rather than
// cut off an address or write past the host's slot.
static_assert(sizeof(v8::Local<v8::Value>) == sizeof(LumoLocalHandle), "a local handle is one slot address");
static_assert(sizeof(v8::Global<v8::Value>) == sizeof(LumoPersistentHandle), "a persistent handle is one slot address");

// Rebuilds a V8 local from the bare slot address. No new handle is made and the type is not
// checked, so the slot must still be alive and T must fit what it holds.
template <typename T>
v8::Local<T> local(LumoLocalHandle handle) {
    v8::Local<T> value;
    std::memcpy(static_cast<void*>(&value), &handle, sizeof handle);
    return value;
}

// Gives the host the slot address only. The handle still belongs to the handle scope it was made
// in, so the host may use it only until that scope closes.
template <typename T>
void store(v8::Local<T> value, LumoLocalHandle* out) {
    std::memcpy(out, static_cast<const void*>(&value), sizeof *out);
}

// Views the host's storage as a Global in place, so Reset writes straight into it. No Global
// destructor runs on that storage, so the handle lasts until someone resets it.
template <typename T>
v8::Global<T>* persistent(LumoPersistentHandle* storage) {
    return reinterpret_cast<v8::Global<T>*>(storage);
}

// A value the host passes: empty when it is the slot of a bound object the collector has taken.
template <typename T>
v8::Local<T> hostValue(v8::Isolate* isolate, LumoLocalHandle handle) {
    // The lookup must come before local, which only copies the address and cannot tell that the
    // object is gone. A null handle gives an empty local too, so callers test IsEmpty before using
    // the result.
    if (!handle || HostBindings::collected(isolate, handle))
        return v8::Local<T>();
    return local<T>(handle);
}

// Whether slot is a template made in this isolate (a template of an earlier cycle is gone with its
// isolate) and, for a configuration, one that has made no function yet; else logs the refusal.
bool templateUsable(const void* slot, const char* exportName, bool forConfiguration) {
    // The slot is looked up by its address before anyone uses it as a handle, because the isolate
    // that owned an unknown one may no longer exist.
    const HostTemplates::State state = HostTemplates::state(slot);
    if (state == HostTemplates::State::kUnknown) {
        KOVA_LOG(4, kLogFile) << exportName << " fail: the template is not of this engine cycle";
        return false;
    }
    // V8 treats changing a template after instantiation as a fatal error, so it is refused here
    // first. With forConfiguration false an instantiated template passes, which lets
    // V8NewPersistent use the same one many times.
    if (forConfiguration && state == HostTemplates::State::kInstantiated) {
        KOVA_LOG(4, kLogFile) << exportName << " fail: the template has made instances already";
        return false;
    }
    return true;
}

// The reference is valid only during the property callback that supplied info. It is formed
// without a null test, so callers check info first.
const v8::PropertyCallbackInfo<v8::Value>& propertyInfo(const LumoPropertyInfo* info) {
    return *reinterpret_cast<const v8::PropertyCallbackInfo<v8::Value>*>(info);
}

// The emulation isolate when called on its thread and the engine is alive (else logs when asked).
v8::Isolate* liveIsolate(const char* exportName) {
    // Only the dead engine is logged, and only when a name is given. A null from
    // isolateOfThisThread is passed on silently, so each caller has to test the result.
    if (EngineRuntime::isDead()) {
        if (exportName)
            KOVA_LOG(4, kLogFile) << exportName << " fail: V8 is dead";
        return nullptr;
    }
    return EngineRuntime::isolateOfThisThread();
}

// The same, and only inside a script run: with no context entered there is no handle scope to make
// values in and no context to make them for (a host callback outside any script, such as a log
// line between requests), and outside a run's time-out a conversion or a setter must not run page
// code (a log line of another request that has a context entered).
v8::Isolate* scriptIsolate(const char* exportName) {
    // The null test must stay first, since InContext is called on the isolate. A refusal for a
    // missing context or script run is silent even when a name was passed.
    v8::Isolate* isolate = liveIsolate(exportName);
    return isolate && isolate->InContext() && V8EmulateThread::inScriptRun() ? isolate : nullptr;
}

// The host's storage gets the handle's slot address, once; the weak handle itself is the
// library's, so the collector never writes into the host's memory.
void bind(v8::Isolate* isolate, v8::Local<v8::Object> object, void* native, LumoPersistentHandle* out) {
    v8::HandleScope scope(isolate);
    // While execution is terminating, the object gets a strong handle and native is not attached.
    // The collector cannot take the object until that handle is reset.
    if (isolate->IsExecutionTerminating()) {
        v8::Persistent<v8::Object> strong(isolate, object);  // the host's; its destructor leaves it
        std::memcpy(out, static_cast<const void*>(&strong), sizeof *out);
        return;
    }
    // On failure the function returns before *out is written, so the host's storage keeps its
    // former content and the object does not get native.
    void* cell = HostBindings::bindWeak(isolate, object);
    if (!cell) {
        KOVA_LOG(3, kLogFile) << "no address space left for the handle of a bound object";
        return;
    }
    *out = cell;
    // Field 0 carries the host's native pointer. An object without internal fields, such as a
    // plain script object given to V8NewPersistentFromObj, is bound without it, because V8 rejects
    // an index out of bounds.
    if (object->InternalFieldCount() > 0)
        object->SetInternalField(0, v8::External::New(isolate, native));
}

// The tests of a value, each under its export's guard.
template <bool (v8::Value::*test)() const>
unsigned char is(Export id, LumoLocalHandle* value) {
    return guardedExport<unsigned char>(id, [value]() -> unsigned char {
        // The looser liveIsolate is enough: a type test makes no handle and runs no page code, so
        // it also answers outside a script run.
        v8::Isolate* isolate = liveIsolate(nullptr);
        if (!isolate || !value)
            return 0;
        // A collected object comes back empty and must not be dereferenced. Every test then
        // answers 0, V8IsObject included.
        v8::Local<v8::Value> tested = hostValue<v8::Value>(isolate, *value);
        return !tested.IsEmpty() && ((*tested)->*test)() ? 1 : 0;
    });
}

}  // namespace

extern "C" LUMO_EXPORT void V8GetFucntionTemplate(const char* className, LumoPersistentHandle* cache,
                                                  LumoInvocationCallback callback) {
    guardedExport<void>(Export::V8GetFucntionTemplate, [&] {
        // A filled cache ends the call at once, so the host can call this repeatedly with the same
        // storage and only the first success makes a template. No entered context is needed, hence
        // liveIsolate and a handle scope of its own.
        v8::Isolate* isolate = liveIsolate("V8GetFucntionTemplate");
        if (!isolate || !className || !cache || *cache)
            return;
        v8::HandleScope scope(isolate);
        const EngineCall<v8::FunctionCallback> call = engineInvocation(isolate, callback);
        v8::Local<v8::FunctionTemplate> functionTemplate = v8::FunctionTemplate::New(isolate, call.callback, call.data);
        v8::Local<v8::String> name;
        // If the name cannot be converted, the template is still kept, only without a class name.
        if (v8::String::NewFromUtf8(isolate, className).ToLocal(&name))
            functionTemplate->SetClassName(name);
        persistent<v8::FunctionTemplate>(cache)->Reset(isolate, functionTemplate);
        // Registration follows Reset because Reset is what puts the slot address into *cache.
        // Without it, templateUsable would refuse the template as unknown.
        HostTemplates::add(*cache);
    });
}

extern "C" LUMO_EXPORT void V8ConfigureTemplate(const void* required, int internalFieldCount, LumoNamedGetter getter,
                                                LumoNamedSetter setter, LumoIndexedGetter indexedGetter,
                                                LumoInvocationCallback callAsFunction,
                                                LumoPersistentHandle* functionTemplate) {
    guardedExport<void>(Export::V8ConfigureTemplate, [&] {
        v8::Isolate* isolate = liveIsolate("V8ConfigureTemplate");
        // required is only tested for null, which turns the call into a no-op; its value is not
        // used otherwise.
        if (!isolate || !required || !functionTemplate || !*functionTemplate)
            return;
        // Both ends are allowed: 0 and 252 pass, while -1 and 253 are logged and leave the
        // template unchanged.
        if (internalFieldCount < 0 || internalFieldCount > kMaxInternalFields) {
            KOVA_LOG(4, kLogFile) << "V8ConfigureTemplate fail: bad internal field count " << internalFieldCount;
            return;
        }
        if (!templateUsable(*functionTemplate, "V8ConfigureTemplate", true))
            return;
        v8::HandleScope scope(isolate);
        v8::Local<v8::ObjectTemplate> instance =
            persistent<v8::FunctionTemplate>(functionTemplate)->Get(isolate)->InstanceTemplate();
        // This count decides whether bind can attach a native pointer to the instances: with 0 it
        // is left out, with 1 or more it goes into field 0.
        instance->SetInternalFieldCount(internalFieldCount);
        instance->SetHandler(engineNamedHandlers(isolate, getter, setter));
        const EngineCall<v8::IndexedPropertyGetterCallback> indexed = engineIndexedGetter(isolate, indexedGetter);
        // Only reads by index are intercepted. The four null arguments are setter, query, deleter
        // and enumerator, which keep V8's ordinary behaviour.
        instance->SetHandler(v8::IndexedPropertyHandlerConfiguration(indexed.callback, nullptr, nullptr, nullptr,
                                                                     nullptr, indexed.data));
        // Makes the instances themselves callable. The callback and its data come as a pair from
        // engineInvocation and must be installed together.
        const EngineCall<v8::FunctionCallback> call = engineInvocation(isolate, callAsFunction);
        instance->SetCallAsFunctionHandler(call.callback, call.data);
    });
}

extern "C" LUMO_EXPORT void V8NewPersistentFromObj(LumoLocalHandle object, void* native, LumoPersistentHandle* out) {
    guardedExport<void>(Export::V8NewPersistentFromObj, [&] {
        v8::Isolate* isolate = scriptIsolate("V8NewPersistentFromObj");
        if (!isolate || !out)
            return;
        // The handle is taken as an object without a type check, so the host must pass one. A null
        // or collected handle leaves *out as it was.
        v8::Local<v8::Object> bound = hostValue<v8::Object>(isolate, object);
        if (!bound.IsEmpty())
            bind(isolate, bound, native, out);
    });
}

extern "C" LUMO_EXPORT void V8NewPersistent(LumoLocalHandle functionTemplate, void* native, LumoPersistentHandle* out) {
    guardedExport<void>(Export::V8NewPersistent, [&] {
        v8::Isolate* isolate = scriptIsolate("V8NewPersistent");
        if (!isolate || !functionTemplate || !out || !templateUsable(functionTemplate, "V8NewPersistent", false))
            return;
        HostTemplates::markInstantiated(functionTemplate);  // making its function ends its configuration
        v8::HandleScope scope(isolate);
        v8::Local<v8::Context> context = isolate->GetCurrentContext();
        v8::Local<v8::Function> function;
        v8::Local<v8::Object> instance;
        // NewInstance runs the template's callback, so host code can be entered from here. Either
        // step comes back empty after an exception or a termination, and *out then stays
        // unwritten.
        if (!local<v8::FunctionTemplate>(functionTemplate)->GetFunction(context).ToLocal(&function) ||
            !function->NewInstance(context).ToLocal(&instance)) {
            KOVA_LOG(4, kLogFile) << "Fatal error! Can't create generic Object in Getter!";
            return;
        }
        // The instance is held only by this function's handle scope, so the lasting handle must be
        // made before the scope closes.
        bind(isolate, instance, native, out);
    });
}

extern "C" LUMO_EXPORT unsigned char V8HasRealNamedProperty(const LumoPropertyInfo* info, LumoLocalHandle key) {
    return guardedExport<unsigned char>(Export::V8HasRealNamedProperty, [&]() -> unsigned char {
        v8::Isolate* isolate = scriptIsolate(nullptr);
        // Without an isolate the name stays empty, so the single IsEmpty test below covers both a
        // refused call and an unusable key.
        v8::Local<v8::Name> name = isolate ? hostValue<v8::Name>(isolate, key) : v8::Local<v8::Name>();
        if (!info || name.IsEmpty())
            return 0;
        // This lookup bypasses interceptors, so a named getter can ask it about its own object
        // without being entered again. A failed lookup counts as 0.
        return propertyInfo(info).Holder()->HasRealNamedProperty(isolate->GetCurrentContext(), name).FromMaybe(false)
                   ? 1
                   : 0;
    });
}

extern "C" LUMO_EXPORT unsigned char V8SetHolder(const LumoPropertyInfo* info, LumoLocalHandle key, LumoLocalHandle* value) {
    return guardedExport<unsigned char>(Export::V8SetHolder, [&]() -> unsigned char {
        v8::Isolate* isolate = scriptIsolate(nullptr);
        if (!isolate || !info || !value)
            return 0;
        v8::Local<v8::Value> name = hostValue<v8::Value>(isolate, key), set = hostValue<v8::Value>(isolate, *value);
        if (name.IsEmpty() || set.IsEmpty())
            return 0;
        // This is an ordinary assignment that can run setters, which is why scriptIsolate is
        // required. If one throws, the result is 0.
        return propertyInfo(info).Holder()->Set(isolate->GetCurrentContext(), name, set).FromMaybe(false) ? 1 : 0;
    });
}

extern "C" LUMO_EXPORT void V8ThrowException(const char* text) {
    guardedExport<void>(Export::V8ThrowException, [text] {
        v8::Isolate* isolate = scriptIsolate(nullptr);
        v8::Local<v8::String> message;
        // The script catches a plain string, not an Error object. ThrowException only schedules
        // the exception: the host's callback runs on and has to return before the script sees it.
        if (isolate && text && v8::String::NewFromUtf8(isolate, text).ToLocal(&message))
            isolate->ThrowException(message);
    });
}

extern "C" LUMO_EXPORT unsigned char V8IsObject(LumoLocalHandle* value) {
    return is<&v8::Value::IsObject>(Export::V8IsObject, value);
}
extern "C" LUMO_EXPORT unsigned char V8IsFunction(LumoLocalHandle* value) {
    return is<&v8::Value::IsFunction>(Export::V8IsFunction, value);
}
extern "C" LUMO_EXPORT unsigned char V8IsBoolean(LumoLocalHandle* value) {
    return is<&v8::Value::IsBoolean>(Export::V8IsBoolean, value);
}
extern "C" LUMO_EXPORT unsigned char V8IsDate(LumoLocalHandle* value) {
    return is<&v8::Value::IsDate>(Export::V8IsDate, value);
}
extern "C" LUMO_EXPORT unsigned char V8IsString(LumoLocalHandle* value) {
    return is<&v8::Value::IsString>(Export::V8IsString, value);
}
extern "C" LUMO_EXPORT unsigned char V8IsNumber(LumoLocalHandle* value) {
    return is<&v8::Value::IsNumber>(Export::V8IsNumber, value);
}

extern "C" LUMO_EXPORT int V8ObjectToString(LumoLocalHandle value, std::string* out) {
    return guardedExport<int>(Export::V8ObjectToString, [&] {
        if (!out)
            return -1;
        v8::Isolate* isolate = scriptIsolate(nullptr);
        v8::Local<v8::Value> converted = isolate ? hostValue<v8::Value>(isolate, value) : v8::Local<v8::Value>();
        // A refused call or a collected value becomes empty text, which still overwrites *out.
        const std::string text = converted.IsEmpty() ? std::string() : V8ValueToStdString(isolate, converted);
        *out = text;
        // Empty text always gives -14, even when the script value really is an empty string; "abc"
        // gives 0.
        return text.empty() ? -14 : 0;
    });
}

extern "C" LUMO_EXPORT void* V8GetBehaviorRootHandle(void) {
    return guardedExport<void*>(Export::V8GetBehaviorRootHandle, [] { return currentBehaviorRoot(); });
}

extern "C" LUMO_EXPORT void NewV8String(LumoLocalHandle* out, const char* text) {
    guardedExport<void>(Export::NewV8String, [&] {
        // No handle scope is opened here on purpose: the string must live in the caller's scope,
        // or the stored address would be dead on return.
        v8::Isolate* isolate = scriptIsolate(nullptr);
        v8::Local<v8::String> string;
        if (isolate && out && text && v8::String::NewFromUtf8(isolate, text).ToLocal(&string))
            store(string, out);
    });
}

extern "C" LUMO_EXPORT void V8CloseString(LumoLocalHandle* out, LumoLocalHandle text) {
    guardedExport<void>(Export::V8CloseString, [&] {
        v8::Isolate* isolate = scriptIsolate(nullptr);
        if (!isolate || !out)
            return;
        v8::EscapableHandleScope scope(isolate);
        // Escape copies the handle into the enclosing scope, so it outlives the scope opened
        // above. A null or collected text writes an empty handle over *out instead of leaving it
        // alone.
        store(scope.Escape(hostValue<v8::String>(isolate, text)), out);
    });
}

extern "C" LUMO_EXPORT int V8IsCallingContextEmpty(void) {
    // The answer is inverted: 1 means that no script is calling. liveIsolate can return null here,
    // so hasCallingScript has to keep accepting that.
    return guardedExport<int>(Export::V8IsCallingContextEmpty,
                              [] { return hasCallingScript(liveIsolate(nullptr)) ? 0 : 1; });
}

extern "C" LUMO_EXPORT void V8True(LumoLocalHandle* out) {
    guardedExport<void>(Export::V8True, [out] {
        // Outside a script run *out is not written, so the host cannot rely on it unless it set a
        // value beforehand.
        if (v8::Isolate* isolate = scriptIsolate(nullptr); isolate && out)
            store(v8::True(isolate), out);
    });
}

extern "C" LUMO_EXPORT void V8Null(LumoLocalHandle* out) {
    guardedExport<void>(Export::V8Null, [out] {
        if (v8::Isolate* isolate = scriptIsolate(nullptr); isolate && out)
            store(v8::Null(isolate), out);
    });
}

namespace {

// Shared by the two exports below, which differ only in the cache they pass. It opens no handle
// scope, because the function must stay valid in the caller's.
void useCached(CachedFunction& cache, LumoInvocationCallback callback, LumoLocalHandle* out) {
    v8::Isolate* isolate = scriptIsolate(nullptr);
    if (!isolate || !out)
        return;
    v8::Local<v8::Function> function;
    cache.use(isolate, engineInvocation(isolate, callback), &function);
    // When the cache yields no function the local stays empty, and the host's slot keeps its
    // former content.
    if (!function.IsEmpty())
        store(function, out);
}

}  // namespace

extern "C" LUMO_EXPORT void V8SetValueOfFunCallback(LumoInvocationCallback callback, LumoLocalHandle* out) {
    guardedExport<void>(Export::V8SetValueOfFunCallback,
                        [&] { useCached(CachedFunction::valueOf(), callback, out); });
}

extern "C" LUMO_EXPORT void V8SetToStringFunCallback(LumoInvocationCallback callback, LumoLocalHandle* out) {
    guardedExport<void>(Export::V8SetToStringFunCallback,
                        [&] { useCached(CachedFunction::toString(), callback, out); });
}

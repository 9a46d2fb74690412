/*
 * Puts native GenericObjects behind script objects that seem to have nearly any member a script
 * asks for. A read goes through an interceptor to the native object's dispatch; when that
 * declines, a child named after the property is made, registered for the current worker and stored
 * on the parent, and calling that child passes the call to the parent's native object. Each bound
 * script object holds the address of a GenericHolder in internal field 0, and the register owns
 * that holder. Templates are cached per template generation, and object creation is limited per
 * worker.
 */
#include "activex/v8_generic_object.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>
#include <vector>

#include "activex/generic_object.h"
#include "activex/generic_object_register.h"
#include "engine/callback_guard.h"
#include "engine/calling_context.h"
#include "engine/engine_runtime.h"
#include "engine/termination_request.h"
#include "events/host_events.h"
#include "events/text_conversions.h"
#include "thread/emulate_thread.h"
#include "worker/current_worker.h"

namespace kova {

namespace {

constexpr const char* kLogFile = "V8GenericObject";

using Getter = v8::GenericNamedPropertyGetterCallback;
using Setter = v8::GenericNamedPropertySetterCallback;

bool engineAlive(const char* operation) {
    if (!EngineRuntime::isDead())
        return true;
    KOVA_LOG(4, kLogFile) << operation << " fail: V8 is dead";
    return false;
}

// A process-wide function template, built again for each template generation.
class TemplateCache {
public:
    using Build = v8::Local<v8::FunctionTemplate> (*)(v8::Isolate*);
    explicit TemplateCache(Build build) : build_(build) {}

    // Empty when the engine is dead.
    v8::Local<v8::FunctionTemplate> get(v8::Isolate* isolate) {
        const int generation = V8EmulateThread::templateGeneration();
        // release() empties the handle without touching the generation, so both tests are needed:
        // one for a first use or one after a release, the other for a new generation.
        if (handle_.IsEmpty() || generation_ != generation) {
            if (!engineAlive("V8GetFucntionTemplate"))
                return {};
            handle_.Reset(isolate, build_(isolate));
            generation_ = generation;
            handedOut_ = false;
        }
        return handle_.Get(isolate);
    }
    // The template the first time it is asked for in its generation, then empty.
    v8::Local<v8::FunctionTemplate> once(v8::Isolate* isolate) {
        // get() comes first because a rebuild clears handedOut_; tested earlier, the old
        // generation's flag would withhold the new template.
        v8::Local<v8::FunctionTemplate> tmpl = get(isolate);
        if (tmpl.IsEmpty() || handedOut_)
            return {};
        handedOut_ = true;
        return tmpl;
    }
    // Instantiates the template for the current context, so the caller must have one entered. The
    // result is empty when the engine is dead or V8 gives no function.
    v8::Local<v8::Function> function(v8::Isolate* isolate) {
        v8::Local<v8::FunctionTemplate> tmpl = get(isolate);
        v8::Local<v8::Function> result;
        if (!tmpl.IsEmpty() && !tmpl->GetFunction(isolate->GetCurrentContext()).ToLocal(&result))
            KOVA_LOG(4, kLogFile) << "Fatal error! Can't get function in Getter!";
        return result;
    }
    void release() { handle_.Reset(); }

private:
    const Build build_;
    v8::Global<v8::FunctionTemplate> handle_;
    int generation_ = 0;
    bool handedOut_ = false;
};

void namedGetter(v8::Local<v8::Name> property, const v8::PropertyCallbackInfo<v8::Value>& info);
void globalHookNamedGetter(v8::Local<v8::Name> property, const v8::PropertyCallbackInfo<v8::Value>& info);
void namedSetter(v8::Local<v8::Name> property, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<v8::Value>& info);
void indexedGetter(uint32_t index, const v8::PropertyCallbackInfo<v8::Value>& info);
void callAsFunction(const v8::FunctionCallbackInfo<v8::Value>& info);
void constructActiveXObject(const v8::FunctionCallbackInfo<v8::Value>& info);

v8::Local<v8::FunctionTemplate> classTemplate(v8::Isolate* isolate, v8::FunctionCallback callback, const char* className) {
    v8::Local<v8::FunctionTemplate> tmpl = v8::FunctionTemplate::New(isolate, callback);
    tmpl->SetClassName(v8::String::NewFromUtf8(isolate, className).ToLocalChecked());
    return tmpl;
}

// One internal field for the holder address; symbol keys pass the named handler by. The callbacks
// given are guarded ones (engine/callback_guard.h).
v8::Local<v8::FunctionTemplate> configure(v8::Local<v8::FunctionTemplate> tmpl, Getter getter, Setter setter,
                                          v8::IndexedPropertyGetterCallback indexed) {
    v8::Local<v8::ObjectTemplate> instance = tmpl->InstanceTemplate();
    instance->SetInternalFieldCount(1);
    // The three null handlers leave query, delete and enumeration to the engine, which then sees
    // only the properties really stored on the object.
    instance->SetHandler(v8::NamedPropertyHandlerConfiguration(getter, setter, nullptr, nullptr, nullptr,
                                                               v8::Local<v8::Value>(),
                                                               v8::PropertyHandlerFlags::kOnlyInterceptStrings));
    if (indexed)
        instance->SetHandler(v8::IndexedPropertyHandlerConfiguration(indexed));
    instance->SetCallAsFunctionHandler(guarded<&callAsFunction>);
    return tmpl;
}

TemplateCache activeXObjectTemplate([](v8::Isolate* isolate) {
    return configure(classTemplate(isolate, guarded<&constructActiveXObject>, "ActiveXObject"), guarded<&namedGetter>,
                     guarded<&namedSetter>, guarded<&indexedGetter>);
});
TemplateCache createObjectTemplate([](v8::Isolate* isolate) {
    return configure(classTemplate(isolate, nullptr, "CreateObject"), guarded<&namedGetter>, guarded<&namedSetter>,
                     guarded<&indexedGetter>);
});
TemplateCache globalHookTemplate([](v8::Isolate* isolate) {
    return configure(classTemplate(isolate, nullptr, "CreateObject"), guarded<&globalHookNamedGetter>, nullptr, nullptr);
});
TemplateCache valueOfTemplate([](v8::Isolate* isolate) {
    return v8::FunctionTemplate::New(isolate, guarded<&V8GenericObject::valueOfCallback>);
});
TemplateCache toStringTemplate([](v8::Isolate* isolate) {
    return v8::FunctionTemplate::New(isolate, guarded<&V8GenericObject::toStringCallback>);
});

// The holder address in internal field 0 (set unless execution was terminating).
v8::Local<v8::Object> bindObject(v8::Isolate* isolate, v8::Local<v8::Object> object, GenericHolder* holder) {
    if (!engineAlive("V8NewPersistentFromObj") || object.IsEmpty())
        return {};
    // Without the field the object is still returned; boundObject then finds no External in it and
    // the named handlers decline.
    if (!isolate->IsExecutionTerminating())
        object->SetInternalField(0, v8::External::New(isolate, holder));
    return object;
}

v8::Local<v8::Object> newBoundInstance(v8::Isolate* isolate, TemplateCache& cache, GenericHolder* holder) {
    if (!engineAlive("V8NewPersistent"))
        return {};
    v8::Local<v8::Function> function = cache.function(isolate);
    v8::Local<v8::Object> instance;
    if (function.IsEmpty())
        return {};
    if (!function->NewInstance(isolate->GetCurrentContext()).ToLocal(&instance)) {
        KOVA_LOG(4, kLogFile) << "Fatal error! Can't create generic Object in Getter!";
        return {};
    }
    return bindObject(isolate, instance, holder);
}

// The engine acts on a termination request at its next stack check; entering script makes that
// happen now, so no further statement of the running script runs and the request cannot outlive it.
void terminateNow(v8::Isolate* isolate) {
    requestTermination(isolate);
    v8::HandleScope scope(isolate);
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    v8::Local<v8::Script> probe;
    if (!context.IsEmpty() && v8::Script::Compile(context, v8::String::NewFromUtf8Literal(isolate, "0")).ToLocal(&probe))
        probe->Run(context).IsEmpty();
}

// The per-worker limit: past it the running script is terminated.
bool belowLimit(v8::Isolate* isolate, JSScriptWorker* worker) {
    // A null worker has no entry and so counts 0; it passes here and is turned away later, when
    // adopt tries to register the holder.
    if (GenericObjectRegister::instance().countForWorker(worker) <= V8GenericObject::kObjectLimit)
        return true;
    KOVA_LOG(2, kLogFile) << "GenericObject count execute max count, Terminate Execution";
    terminateNow(isolate);
    return false;
}

GenericHolder* newHolder(std::shared_ptr<GenericObject> object) {
    if (!object)
        return nullptr;
    return new (std::nothrow) GenericHolder(std::move(object));
}

// Binds object (an instance of cache's template when empty) to a new holder of native and
// registers the holder for worker. A holder that cannot be registered is released at once and
// nothing is bound to it.
v8::Local<v8::Object> adopt(v8::Isolate* isolate, std::shared_ptr<GenericObject> native, JSScriptWorker* worker,
                            TemplateCache& cache, v8::Local<v8::Object> object = {}) {
    GenericHolder* holder = newHolder(std::move(native));
    if (!holder)
        return {};
    // Registering comes before binding, so that no script object holds the address of a holder the
    // register does not own.
    if (GenericObjectRegister::instance().add(worker, holder) != 0) {
        GenericObjectRegister::releaseHolder(holder);
        return {};
    }
    // If making the instance fails here, the holder stays registered and is freed with the
    // worker's others.
    return object.IsEmpty() ? newBoundInstance(isolate, cache, holder) : bindObject(isolate, object, holder);
}

std::shared_ptr<GenericObject> newChildObject(const std::string& name, GenericObject* parent) {
    return std::make_shared<GenericObject>(name, parent);
}

// Takes args by value: the reporter gets a pointer to this copy, so the caller's list, still
// needed for dispatch, stays as it was.
void report(const char* name, const char* objectName, std::vector<std::string> args) {
    HostEvents::reportBehavior(name, objectName, &args);
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool isRefusedProgId(const std::string& programId) { return lowered(programId).find("kaspersky") != std::string::npos; }

bool containsIgnoringCase(std::initializer_list<const char*> list, const std::string& text) {
    return std::any_of(list.begin(), list.end(), [&](const char* entry) { return equalIgnoringCaseC(entry, text.c_str()); });
}

// The generic object bound to object, or null (logging as the getters do when asked).
GenericObject* boundObject(v8::Local<v8::Object> object, bool logFailure) {
    // The count is tested first because reading a field the object lacks is a fatal error in V8.
    // The External test rejects instances that were never bound, such as those of a constructor
    // call with no arguments.
    if (object->InternalFieldCount() < 1 || !object->GetInternalField(0)->IsExternal()) {
        if (logFailure)
            KOVA_LOG(4, kLogFile) << "Getter: Can't interal field";
        return nullptr;
    }
    auto* holder = static_cast<GenericHolder*>(object->GetInternalField(0).As<v8::External>()->Value());
    if (!holder || !*holder) {
        if (logFailure)
            KOVA_LOG(4, kLogFile) << "Find GenericObject failed";
        return nullptr;
    }
    return holder->get();
}

// The text of an answered request, released; false when the request was not answered.
bool takeAnswer(int result, GenericValue& value, std::string* text) {
    // The text is read as a C string, so it ends at the first NUL. It is freed below whatever the
    // result was, since a handler may set text and still decline; delete[] on null does nothing.
    const bool answered = result == kHandled && value.kind == 0 && value.text;
    if (answered)
        *text = value.text;
    delete[] value.text;
    return answered;
}

v8::Local<v8::String> scriptString(v8::Isolate* isolate, const std::string& text) {
    return v8::String::NewFromUtf8(isolate, text.data(), v8::NewStringType::kNormal, static_cast<int>(text.size()))
        .FromMaybe(v8::String::Empty(isolate));
}

// Stores value as an ordinary own property of the holder. The engine asks the holder's
// interceptors again while it defines the property; those nested requests are left to the engine.
bool storingOwnProperty = false;

bool storeOwnProperty(v8::Local<v8::Object> holder, v8::Local<v8::Name> property, v8::Local<v8::Value> value) {
    storingOwnProperty = true;
    // FromMaybe turns a failed store into false instead of leaving early, so the flag is cleared
    // then as well. Left set, it would switch off the named getters and the setter.
    const bool stored =
        holder->CreateDataProperty(holder->GetIsolate()->GetCurrentContext(), property, value).FromMaybe(false);
    storingOwnProperty = false;
    return stored;
}

// The steps both getters share. Returns the generic object and the name when the getter goes on
// to make a child; null when the read has been answered or left to the engine.
GenericObject* sharedGetterSteps(v8::Local<v8::Name> property, const v8::PropertyCallbackInfo<v8::Value>& info,
                                 std::string* name) {
    v8::Isolate* isolate = info.GetIsolate();
    if (storingOwnProperty || isolate->IsExecutionTerminating())
        return nullptr;
    *name = V8ValueToStdString(isolate, property);
    if (!name->empty())
        KOVA_LOG(0, kLogFile) << "PropertyName is " << *name;
    if (!hasCallingScript(isolate))
        return nullptr;
    v8::Local<v8::Object> holder = info.Holder();
    if (holder.IsEmpty()) {
        KOVA_LOG(4, kLogFile) << "fatal error Getter, info holder empty";
        return nullptr;
    }
    if (property.As<v8::String>()->Length() == 0) {
        info.GetReturnValue().SetNull();
        return nullptr;
    }
    GenericObject* object = boundObject(holder, true);
    // isHookEnabled must run before an answer is given, because on the global hook the marker
    // names change the flag as they are asked about.
    if (!object || !object->isHookEnabled(name->c_str()))
        return nullptr;
    GenericValue value;
    std::string answer;
    // The native object is asked before stored properties: FileSystemObject's root reads "c:\abc"
    // even after a script has written another value to it. value goes in by reference, so
    // takeAnswer sees what dispatch stored in it.
    if (takeAnswer(object->dispatch(name->c_str(), kGet, {}, &value), value, &answer)) {
        info.GetReturnValue().Set(scriptString(isolate, answer));
        return nullptr;
    }
    // HasRealNamedProperty does not consult the interceptors, so this neither recurses nor makes a
    // child. A child stored by an earlier read is found here, and a second read of the same name
    // yields the same object.
    if (holder->HasRealNamedProperty(isolate->GetCurrentContext(), property).FromMaybe(false))
        return nullptr;
    // valueOf returns the object itself, so the engine's conversion to a primitive falls through
    // to toString, which returns "1": obj + "" gives "1" and obj > 0 is true. Ordinary children
    // under these two names would answer the calls with objects, and the conversion would end in a
    // TypeError.
    if (equalIgnoringCaseC(name->c_str(), "valueof")) {
        info.GetReturnValue().Set(valueOfTemplate.function(isolate));
        return nullptr;
    }
    if (equalIgnoringCaseC(name->c_str(), "toString")) {
        info.GetReturnValue().Set(toStringTemplate.function(isolate));
        return nullptr;
    }
    if (equalIgnoringCaseC(name->c_str(), "arguments"))
        return nullptr;
    return object;
}

// A child named after the property, registered for the current worker; empty at the limit.
v8::Local<v8::Object> newChild(v8::Isolate* isolate, const std::string& name, GenericObject* parent) {
    JSScriptWorker* worker = currentWorker();
    if (!belowLimit(isolate, worker))
        return {};
    return adopt(isolate, newChildObject(name, parent), worker, createObjectTemplate);
}

// The names the hooked global answers; the two markers with true, the others with a child.
bool hookedName(const std::string& name) {
    // The listed names match in any letter case, the prefix only exactly: "_docode_1" is hooked,
    // "_DOCODE_1" is not. The 8 is the prefix's length, and a shorter name simply compares
    // unequal.
    return containsIgnoringCase({"Wscript", "Components", "CollectGarbage", "_INSTALL_GLOBAL_HOOK_", "_UNINSTALL_GLOBAL_HOOK_"},
                                name) ||
           name.compare(0, 8, "_docode_") == 0;
}

bool hookMarker(const std::string& name) { return name == "_INSTALL_GLOBAL_HOOK_" || name == "_UNINSTALL_GLOBAL_HOOK_"; }

// A read that no generic object answers makes a child named after the property and stores it as
// an own property, so later reads find it. On the hooked global only the hooked names do.
template <bool kHookedGlobal>
void childMakingGetter(v8::Local<v8::Name> property, const v8::PropertyCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    v8::HandleScope scope(isolate);
    std::string name;
    GenericObject* object = sharedGetterSteps(property, info, &name);
    // On the global hook an unlisted name gets no answer, so the lookup moves on along the
    // prototype chain as if the hook were not there.
    if (!object || (kHookedGlobal && !hookedName(name)))
        return;
    // The markers only switch the hooking (done above): no script can reach a child for them.
    if (kHookedGlobal && hookMarker(name)) {
        info.GetReturnValue().Set(true);
        return;
    }
    v8::Local<v8::Object> child = newChild(isolate, name, object);
    if (child.IsEmpty())
        return;
    // info.Holder() is the object that carries the interceptor. For a spliced global that is the
    // hook in the prototype chain, so the child is stored there and not on the page's global
    // object.
    if (storeOwnProperty(info.Holder(), property, child))
        info.GetReturnValue().Set(child);
}

void namedGetter(v8::Local<v8::Name> property, const v8::PropertyCallbackInfo<v8::Value>& info) {
    childMakingGetter<false>(property, info);
}

void globalHookNamedGetter(v8::Local<v8::Name> property, const v8::PropertyCallbackInfo<v8::Value>& info) {
    childMakingGetter<true>(property, info);
}

void namedSetter(v8::Local<v8::Name> property, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    v8::HandleScope scope(isolate);
    if (storingOwnProperty || isolate->IsExecutionTerminating() || info.Holder().IsEmpty())
        return;
    GenericObject* object = boundObject(info.Holder(), false);
    if (!object)
        return;
    const std::string name = V8ValueToStdString(isolate, property);
    std::vector<std::string> args;
    // An object value is neither converted nor reported, and dispatch then gets an empty list. A
    // primitive gives name and text: obj.timeout = 5 reports "setAttribute" with "timeout" and
    // "5".
    if (!value->IsObject()) {
        args = {name, V8ValueToStdString(isolate, value)};
        report("setAttribute", object->fullName(), args);
    }
    GenericValue ignored;
    std::string unused;
    takeAnswer(object->dispatch(name.c_str(), kSet, args, &ignored), ignored, &unused);
    // Stored here: left to the engine, the store would read the getter and call this setter again.
    if (storeOwnProperty(info.Holder(), property, value))
        info.GetReturnValue().Set(value);
}

// An index yields the object itself, so obj[0] and obj[7][2] are both obj, and no child is made or
// counted towards the limit.
void indexedGetter(uint32_t, const v8::PropertyCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    if (isolate->IsExecutionTerminating() || !hasCallingScript(isolate))
        return;
    if (info.Holder().IsEmpty()) {
        KOVA_LOG(4, kLogFile) << "fatal error Getter, info holder empty";
        return;
    }
    info.GetReturnValue().Set(info.Holder());
}

void callAsFunction(const v8::FunctionCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    v8::HandleScope scope(isolate);
    if (isolate->IsExecutionTerminating())
        return;
    if (info.Holder().IsEmpty()) {
        KOVA_LOG(4, kLogFile) << "Fatal error! Can't CallasFunctionHandle!";
        return;
    }
    GenericObject* object = boundObject(info.Holder(), false);
    if (!object)
        return;
    std::vector<std::string> args;
    for (int i = 0; i < info.Length(); ++i) {
        if (terminationRequested(isolate))
            return;
        // Other kinds, such as plain objects, null and undefined, are left out and the rest move
        // up: f(1, null, "a") gives {"1", "a"}. Handlers that check the argument count see the
        // shortened list.
        if (info[i]->IsBoolean() || info[i]->IsDate() || info[i]->IsString() || info[i]->IsNumber())
            args.push_back(V8ValueToStdString(isolate, info[i]));
    }
    // Reported before the renaming below, so the event carries the name as it was when the script
    // made the call.
    report(object->name().c_str(), object->parentName().c_str(), args);
    // The object that stood for the method becomes the created object: after
    // WScript.CreateObject("A.B") the same node is named "A.B", keeps the parent name "WScript"
    // and is what the call returns when the parent declines.
    if (!args.empty() && equalIgnoringCaseC(object->name().c_str(), "createobject"))
        object->setName(args[0]);
    // The method belongs to the parent: for fso.GetBaseName("x") the called object is the child
    // "GetBaseName", and the FileSystemObject behind fso gives the answer. Objects from the
    // factory have no parent, so calling one returns the object itself, as does a call the parent
    // declines.
    if (GenericObject* parent = object->parent()) {
        GenericValue value;
        std::string answer;
        if (takeAnswer(parent->dispatch(object->name().c_str(), kCall, args, &value), value, &answer)) {
            info.GetReturnValue().Set(scriptString(isolate, answer));
            return;
        }
    }
    info.GetReturnValue().Set(info.Holder());
}

void throwText(v8::Isolate* isolate, const char* text) {
    isolate->ThrowException(v8::String::NewFromUtf8(isolate, text).ToLocalChecked());
}

void constructActiveXObject(const v8::FunctionCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    v8::HandleScope scope(isolate);
    if (!info.IsConstructCall()) {
        throwText(isolate, "Cannot call constructor as function");
        return;
    }
    // With any other argument count the new instance goes back to the script unbound, and the
    // named handlers leave its properties to the engine. A second argument is accepted but not
    // used.
    if (info.Length() != 1 && info.Length() != 2)
        return;
    JSScriptWorker* worker = currentWorker();
    if (!belowLimit(isolate, worker))
        return;
    const std::string programId = V8ValueToStdString(isolate, info[0]);
    // Reported before the refusal test, so a refused program id shows up among the events too.
    report("ActiveXObject", "_global", {programId});
    if (isRefusedProgId(programId)) {
        KOVA_LOG(3, kLogFile) << "Can not Create ActiveX for Kaspersky!";
        throwText(isolate, "Can not Create ActiveX for Kaspersky");
        return;
    }
    // info.This() is the instance V8 has already made from this template, so adopt only binds it;
    // making another here would call this constructor again.
    v8::Local<v8::Object> bound = adopt(isolate, GenericObject::create(programId, nullptr), worker,
                                        activeXObjectTemplate, info.This());
    if (!bound.IsEmpty())
        info.GetReturnValue().Set(bound);
}

}  // namespace

// Callers must expect an empty handle: it comes back on every call after the first in a
// generation, and when the engine is dead.
v8::Local<v8::FunctionTemplate> V8GenericObject::configuredActiveXObjectTemplate(v8::Isolate* isolate) {
    return activeXObjectTemplate.once(isolate);
}

// The next use of a cache builds its template afresh, and configuredActiveXObjectTemplate then
// hands it out once more, even within the same generation.
void V8GenericObject::releaseTemplates() {
    for (TemplateCache* cache :
         {&activeXObjectTemplate, &createObjectTemplate, &globalHookTemplate, &valueOfTemplate, &toStringTemplate})
        cache->release();
}

// The caller must have a context entered, since the instance is made in the current one. A null
// programId or parentName counts as an empty text. The result is empty past the limit, when
// registration fails or when no instance can be made.
v8::Local<v8::Object> V8GenericObject::createAndRegister(v8::Isolate* isolate, const char* programId,
                                                         const char* parentName, JSScriptWorker* worker) {
    v8::EscapableHandleScope scope(isolate);
    if (!belowLimit(isolate, worker))
        return {};
    const std::string parent = parentName ? parentName : "";
    v8::Local<v8::Object> object =
        adopt(isolate, GenericObject::create(programId ? programId : "", parent.c_str()), worker, createObjectTemplate);
    return object.IsEmpty() ? object : scope.Escape(object);
}

// The hook object counts towards the worker's limit like the others. Its native side is a
// GlobalObjectHook whose flag starts off, so ordinary names pass it by until the install marker is
// read.
v8::Local<v8::Object> V8GenericObject::createGlobalObject(v8::Isolate* isolate, JSScriptWorker* worker) {
    v8::EscapableHandleScope scope(isolate);
    if (!belowLimit(isolate, worker))
        return {};
    v8::Local<v8::Object> object = adopt(isolate, GenericObject::create("_global", ""), worker, globalHookTemplate);
    return object.IsEmpty() ? object : scope.Escape(object);
}

void V8GenericObject::valueOfCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
    info.GetReturnValue().Set(info.Holder());
}

void V8GenericObject::toStringCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
    info.GetReturnValue().Set(v8::String::NewFromUtf8Literal(info.GetIsolate(), "1"));
}

v8::Local<v8::Function> V8GenericObject::valueOfFunction(v8::Isolate* isolate) { return valueOfTemplate.function(isolate); }

v8::Local<v8::Function> V8GenericObject::toStringFunction(v8::Isolate* isolate) { return toStringTemplate.function(isolate); }

}  // namespace kova

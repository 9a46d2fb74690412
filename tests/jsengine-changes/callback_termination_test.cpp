#include <gtest/gtest.h>

#include <string>

#include "jsengine-changes/script_harness.h"

namespace {

using enginetest::ScriptHarness;

// While set, every callback below asks for the termination of its script and notes whether the
// engine reports it as requested and not yet raised.
bool terminating = false;
bool requestSeen = false;

void askForTermination(v8::Isolate* isolate) {
    if (!terminating)
        return;
    isolate->TerminateExecution();
    requestSeen = v8::lumo_termination_requested(isolate);
}

template <typename Info>
void answer(const Info& info) {
    askForTermination(info.GetIsolate());
    info.GetReturnValue().Set(7);
}
void function(const v8::FunctionCallbackInfo<v8::Value>& info) { answer(info); }
void getter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) { answer(info); }
void setter(v8::Local<v8::Name>, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<void>& info) {
    askForTermination(info.GetIsolate());
}
void namedSetter(v8::Local<v8::Name>, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    askForTermination(info.GetIsolate());
}
void namedQuery(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Integer>& info) {
    askForTermination(info.GetIsolate());
}
void namedDeleter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Boolean>& info) {
    askForTermination(info.GetIsolate());
}
void enumerator(const v8::PropertyCallbackInfo<v8::Array>& info) { askForTermination(info.GetIsolate()); }
void indexedGetter(uint32_t, const v8::PropertyCallbackInfo<v8::Value>& info) { answer(info); }
void indexedSetter(uint32_t, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    askForTermination(info.GetIsolate());
}

// The global carries `fn` (a function template), `obj` (accessors of every kind: `native` on the
// instance, `api` made of function templates, `data` a native data property, interceptors
// behind them, a call-as-function handler) and `Made` (a constructor).
void configureGlobal(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> global) {
    global->Set(isolate, "fn", v8::FunctionTemplate::New(isolate, function));
    global->Set(isolate, "Made", v8::FunctionTemplate::New(isolate, function));
    v8::Local<v8::ObjectTemplate> object = v8::ObjectTemplate::New(isolate);
    object->SetAccessor(v8::String::NewFromUtf8Literal(isolate, "native"), getter, setter);
    object->SetAccessorProperty(v8::String::NewFromUtf8Literal(isolate, "api"), v8::FunctionTemplate::New(isolate, function),
                                v8::FunctionTemplate::New(isolate, function));
    object->SetNativeDataProperty(v8::String::NewFromUtf8Literal(isolate, "data"), getter);
    object->SetHandler(v8::NamedPropertyHandlerConfiguration(getter, namedSetter, namedQuery, namedDeleter, enumerator));
    object->SetHandler(v8::IndexedPropertyHandlerConfiguration(indexedGetter, indexedSetter));
    object->SetCallAsFunctionHandler(function);
    global->Set(isolate, "obj", object);
}

// A termination asked for while any kind of embedder callback runs ends the script as the callback
// returns, not at the engine's next interrupt check: no further statement runs. Each road is taken
// once cold (through the runtime) and once after its site has warmed up (through the
// inline caches' stubs).
TEST(CallbackTermination, EveryKindOfCallbackEndsItsScriptWhenItReturns) {
    const char* roads[] = {
        "fn();",
        "new Made();",
        "obj.native;",
        "obj.native = 1;",
        "obj.api;",
        "obj.api = 1;",
        "obj.data;",
        "obj.intercepted;",
        "obj.intercepted = 1;",
        "'intercepted' in obj;",
        "delete obj.intercepted;",
        "Object.keys(obj);",
        "obj[3];",
        "obj[3] = 1;",
        "obj();",
        "[1].map(fn);",
        "fn.call(null);",
        "Reflect.apply(fn, null, []);",
    };
    for (const char* road : roads) {
        SCOPED_TRACE(road);
        ScriptHarness harness("", false, configureGlobal);
        const std::string probe = std::string("function probe() { ") + road + " } ";
        harness.run(probe);
        for (int warm : {0, 20}) {
            terminating = false;
            harness.run("for (var i = 0; i < " + std::to_string(warm) + "; i++) probe();");
            terminating = true;
            requestSeen = false;
            EXPECT_EQ(harness.run("var went = 0; probe(); went = 1;"), "terminated") << "after " << warm << " calls";
            terminating = false;
            EXPECT_TRUE(requestSeen);
            EXPECT_EQ(harness.run("went"), "0");
        }
    }
}

// The request is consumed where it is raised: nothing is left pending for the next script, and a
// callback that asks for nothing returns its value.
TEST(CallbackTermination, ARaisedRequestIsGoneAndQuietCallbacksAnswer) {
    ScriptHarness harness("", false, configureGlobal);
    terminating = true;
    EXPECT_EQ(harness.run("fn()"), "terminated");
    terminating = false;
    EXPECT_FALSE(v8::lumo_termination_requested(harness.isolate()));
    EXPECT_EQ(harness.run("[fn(), obj.native, obj.api, obj.data, obj.other, obj[1], obj(), new Made() instanceof Made].join()"),
              "7,7,7,7,7,7,7,true");
}

// A callback the embedder reaches from native code, with no script running, hands the request on
// to that native call, which fails.
TEST(CallbackTermination, ARequestDuringACallbackFromNativeCodeFailsThatCall) {
    ScriptHarness harness("", false, configureGlobal);
    v8::HandleScope scope(harness.isolate());
    v8::Local<v8::Context> context = harness.context();
    v8::Local<v8::Object> object =
        context->Global()->Get(context, harness.text("obj")).ToLocalChecked().As<v8::Object>();
    terminating = true;
    {
        v8::TryCatch tryCatch(harness.isolate());
        EXPECT_TRUE(object->Get(context, harness.text("native")).IsEmpty());
        EXPECT_TRUE(tryCatch.HasTerminated());
    }
    terminating = false;
    harness.isolate()->CancelTerminateExecution();
    EXPECT_EQ(harness.run("obj.native"), "7");
}

}  // namespace

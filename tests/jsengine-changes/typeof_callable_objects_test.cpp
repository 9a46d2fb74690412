// What typeof answers for host objects made callable by their template, next to real functions,
// on every path a script reaches it: the TypeOf and TestTypeOf bytecodes, eval, code run hot
// enough to be compiled by the baseline tier, and the runtime behind Value::TypeOf.
#include <gtest/gtest.h>

#include <string>

#include "jsengine-changes/script_harness.h"

namespace {

using enginetest::ScriptHarness;

// Answers "called:" and its first argument.
void answerCall(const v8::FunctionCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::String> argument;
    if (!info[0]->ToString(isolate->GetCurrentContext()).ToLocal(&argument))
        return;
    info.GetReturnValue().Set(v8::String::Concat(isolate, v8::String::NewFromUtf8Literal(isolate, "called:"), argument));
}

void namedNotIntercepted(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&) {}

// apiTypeof(v): v's typeof answer as the embedder reads it.
void apiTypeof(const v8::FunctionCallbackInfo<v8::Value>& info) {
    info.GetReturnValue().Set(info[0]->TypeOf(info.GetIsolate()));
}

v8::Local<v8::ObjectTemplate> callableTemplate(v8::Isolate* isolate) {
    v8::Local<v8::ObjectTemplate> instance = v8::ObjectTemplate::New(isolate);
    instance->SetCallAsFunctionHandler(answerCall);
    return instance;
}

// Globals: `callable` (callable API object), `callableWithInterceptor` (the same with a named
// handler, a special API object), `undetectableCallable`, `templateFunction` (a function made from
// a function template) and `CallableInstances` (a constructor whose instances are callable).
void addHostObjects(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> global) {
    global->Set(isolate, "apiTypeof", v8::FunctionTemplate::New(isolate, apiTypeof));
    global->Set(isolate, "callable", callableTemplate(isolate));
    v8::Local<v8::ObjectTemplate> intercepted = callableTemplate(isolate);
    intercepted->SetHandler(v8::NamedPropertyHandlerConfiguration(namedNotIntercepted));
    global->Set(isolate, "callableWithInterceptor", intercepted);
    v8::Local<v8::ObjectTemplate> undetectable = callableTemplate(isolate);
    undetectable->MarkAsUndetectable();
    global->Set(isolate, "undetectableCallable", undetectable);
    global->Set(isolate, "templateFunction", v8::FunctionTemplate::New(isolate, answerCall));
    v8::Local<v8::FunctionTemplate> constructor = v8::FunctionTemplate::New(isolate);
    constructor->InstanceTemplate()->SetCallAsFunctionHandler(answerCall);
    global->Set(isolate, "CallableInstances", constructor);
}

// answers(v): "typeof / TestTypeOf / eval / Value::TypeOf", where TestTypeOf is the literal that
// `typeof v === literal` holds for. hotAnswers(v) runs answers(v) often enough for the baseline
// tier to take over, and reports the first call whose answers differ from the first one.
const char* const kAnswers = R"JS(
function testedAs(v) {
  if (typeof v === 'object') return 'object';
  if (typeof v == 'function') return 'function';
  if ('undefined' === typeof v) return 'undefined';
  return 'other';
}
function answers(v) {
  return [typeof v, testedAs(v), eval('typeof v'), apiTypeof(v)].join(' / ');
}
function hotAnswers(v) {
  var first = answers(v);
  for (var i = 0; i < 20000; ++i) {
    var now = answers(v);
    if (now !== first) return 'call ' + i + ' answers ' + now + ' after ' + first;
  }
  return first;
}
)JS";

struct TypeofCase {
    const char* expression;
    const char* answer;
};

const TypeofCase kCases[] = {
    {"callable", "object"},
    {"callableWithInterceptor", "object"},
    {"new CallableInstances()", "object"},
    {"Object.create(callable)", "object"},
    {"undetectableCallable", "undefined"},
    {"templateFunction", "function"},
    {"CallableInstances", "function"},
    {"function () {}", "function"},
    {"() => 1", "function"},
    {"async function () {}", "function"},
    {"function* () {}", "function"},
    {"class A {}", "function"},
    {"Math.max", "function"},
    {"Math.max.bind(null, 1)", "function"},
    {"Function.prototype.bind.call(callable, null)", "function"},
    {"new Proxy(function () {}, {})", "function"},
    {"new Proxy({}, {})", "object"},
    {"({})", "object"},
    {"null", "object"},
    {"undefined", "undefined"},
};

std::string expectedAnswers(const char* answer) {
    const std::string a(answer);
    return a + " / " + a + " / " + a + " / " + a;
}

TEST(TypeofCallableObjects, EveryPathGivesTheSameAnswer) {
    for (const TypeofCase& c : kCases) {
        SCOPED_TRACE(c.expression);
        // A fresh context per case, so each hot run starts in the interpreter.
        ScriptHarness harness(kAnswers, false, addHostObjects);
        const std::string value = "(" + std::string(c.expression) + ")";
        EXPECT_EQ(harness.run("typeof " + value), c.answer);
        EXPECT_EQ(harness.run("answers(" + value + ")"), expectedAnswers(c.answer));
        EXPECT_EQ(harness.run("hotAnswers(" + value + ")"), expectedAnswers(c.answer));
    }
}

// One hot function that sees host objects and functions in turn keeps telling them apart.
TEST(TypeofCallableObjects, MixedValuesInOneHotFunction) {
    ScriptHarness harness(kAnswers, false, addHostObjects);
    EXPECT_EQ(harness.run("var seen = {};"
                          "var values = [callable, templateFunction, undetectableCallable, new CallableInstances(),"
                          "              function () {}, callableWithInterceptor, null];"
                          "for (var i = 0; i < 20000; ++i) { var v = values[i % values.length]; seen[testedAs(v)] = "
                          "  (seen[testedAs(v)] || 0) + 1; }"
                          "JSON.stringify(seen)"),
              R"({"object":11429,"function":5714,"undefined":2857})");
}

TEST(TypeofCallableObjects, CallableObjectsStillAnswerCalls) {
    ScriptHarness harness(kAnswers, false, addHostObjects);
    const TypeofCase calls[] = {
        {"callable(1)", "called:1"},
        {"callableWithInterceptor('x')", "called:x"},
        {"undetectableCallable(2)", "called:2"},
        {"new CallableInstances()(3)", "called:3"},
        {"Function.prototype.call.call(callable, null, 4)", "called:4"},
        {"Function.prototype.apply.call(callable, null, [5])", "called:5"},
        {"Function.prototype.bind.call(callable, null, 6)()", "called:6"},
        {"new Proxy(callable, {})(7)", "called:7"},
        {"templateFunction(8)", "called:8"},
    };
    for (const TypeofCase& c : calls)
        EXPECT_EQ(harness.run(c.expression), c.answer) << c.expression;
}

}  // namespace

// The script-value exports as a host's callback uses them: inside a report, on the emulation thread.
#include <gtest/gtest.h>
#include <v8.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "emulation/support/guarded.h"
#include "emulation/support/hang_guard.h"
#include "emulation/support/recorder.h"

namespace {

using lumotest::Recorder;

// The event callback is a plain function that can capture nothing, so the body for the current
// test travels through this global. It runs again for every report the script makes; tests with
// several reports tell them apart by their own state.
std::function<void()> insideReport;
void onReport(void*, const char*, const char*, std::vector<std::string>*, intptr_t) { insideReport(); }

// Gives each test its own library cycle. Bodies run during a report, when an isolate and a context
// are entered, and leave their findings in locals of the test, which are checked once the run is
// over.
class ScriptValues : public ::testing::Test {
protected:
    void SetUp() override {
        V8Initialize();
        ASSERT_EQ(InitializeParser(), 0);
    }
    void TearDown() override {
        // Goes first: insideReport still holds a lambda whose references point into the test body
        // that has just ended.
        UnregisterEvent(LUMO_EVENT_BEHAVIOR_REPORT);
        FinalizeParser();
    }
    // Runs body inside a report call of a script.
    void inReport(std::function<void()> body) {
        // Has to be set before the script runs, because calling an empty std::function throws.
        insideReport = std::move(body);
        RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(onReport), 0);
        lumotest::runInNewWorker(u"kova_report('a', 'b')");
    }
};

TEST_F(ScriptValues, ValueTestsAndConversions) {
    // The fields start at values the checks below reject, so an export that writes nothing shows
    // up as a failure. The exception is textStatus, where 0 is also the expected answer; there the
    // text "x" gives a missing conversion away.
    struct Seen {
        unsigned char trueIsBoolean = 0, nullIsObject = 1, stringIsString = 0, emptyIsObject = 1, emptyIsBoolean = 1,
                      emptyIsString = 1, emptyIsNumber = 1, emptyIsDate = 1, emptyIsFunction = 1;
        int textStatus = 0, emptyTextStatus = 0, callingEmpty = 1;
        std::string text = "x", emptyText = "x";
        bool nullTextLeavesHandle = false;
        void* root = nullptr;
    } seen;
    inReport([&] {
        LumoLocalHandle value = nullptr, text = nullptr, empty = nullptr, none = nullptr;
        V8True(&value);
        seen.trueIsBoolean = V8IsBoolean(&value);
        V8Null(&value);
        seen.nullIsObject = V8IsObject(&value);
        NewV8String(&text, "abc");
        seen.stringIsString = V8IsString(&text);
        seen.textStatus = V8ObjectToString(text, &seen.text);
        NewV8String(&empty, "");
        seen.emptyTextStatus = V8ObjectToString(empty, &seen.emptyText);
        // A copy of a valid handle, so that a null text can be seen to leave the slot as it was
        // instead of clearing it.
        LumoLocalHandle kept = text;
        NewV8String(&kept, nullptr);
        seen.nullTextLeavesHandle = kept == text;
        // The type tests take the address of a handle slot, so an empty value is a slot holding
        // null. V8ObjectToString takes the handle itself.
        seen.emptyIsObject = V8IsObject(&none);
        seen.emptyIsFunction = V8IsFunction(&none);
        seen.emptyIsBoolean = V8IsBoolean(&none);
        seen.emptyIsString = V8IsString(&none);
        seen.emptyIsNumber = V8IsNumber(&none);
        seen.emptyIsDate = V8IsDate(&none);
        seen.callingEmpty = V8IsCallingContextEmpty();
        seen.root = V8GetBehaviorRootHandle();
    });
    EXPECT_EQ(seen.trueIsBoolean, 1);
    EXPECT_EQ(seen.nullIsObject, 0);
    EXPECT_EQ(seen.stringIsString, 1);
    EXPECT_EQ(seen.textStatus, 0);
    EXPECT_EQ(seen.text, "abc");
    // An empty string converts with status -14, the same status a null handle gets, so the status
    // alone does not tell the two apart. The output is cleared all the same: "x" becomes "".
    EXPECT_EQ(seen.emptyTextStatus, -14);
    EXPECT_EQ(seen.emptyText, "");
    EXPECT_TRUE(seen.nullTextLeavesHandle);
    // The answers are unsigned and cannot cancel out, so a sum of 0 means that all six tests said
    // no.
    EXPECT_EQ(seen.emptyIsObject + seen.emptyIsFunction + seen.emptyIsBoolean + seen.emptyIsString +
                  seen.emptyIsNumber + seen.emptyIsDate,
              0);
    EXPECT_EQ(seen.callingEmpty, 0);
    EXPECT_EQ(seen.root, &Recorder::behaviorRoot);
    EXPECT_EQ(V8GetBehaviorRootHandle(), nullptr);  // its worker is gone
    EXPECT_EQ(V8IsCallingContextEmpty(), 1);        // no script runs on this thread
}

// The two callbacks return different numbers, so the result of a call tells which of them a cached
// function was built with.
void countingCall(const v8::FunctionCallbackInfo<v8::Value>& info) { info.GetReturnValue().Set(1); }
void otherCall(const v8::FunctionCallbackInfo<v8::Value>& info) { info.GetReturnValue().Set(2); }

LumoInvocationCallback hostCallback(v8::FunctionCallback callback) {
    // The step through void (*)() is the form that GCC's warning about casts between unlike
    // function types accepts.
    return reinterpret_cast<LumoInvocationCallback>(reinterpret_cast<void (*)()>(callback));
}

// Calls a function handle without arguments and returns its result as an int, or -1 when the call
// throws or the result does not convert. It needs a current isolate with an entered context, so it
// works only inside a report.
int callResult(LumoLocalHandle function) {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::Local<v8::Function> f;
    // A handle crosses the library's C interface as a bare pointer, which is also all that a
    // v8::Local holds. Copying the bytes rebuilds the Local, and it stays valid only as long as
    // the handle scope it came from.
    std::memcpy(static_cast<void*>(&f), &function, sizeof function);
    v8::Local<v8::Value> result;
    if (!f->Call(isolate->GetCurrentContext(), v8::Undefined(isolate), 0, nullptr).ToLocal(&result))
        return -1;
    return result->Int32Value(isolate->GetCurrentContext()).FromMaybe(-1);
}

TEST_F(ScriptValues, TemplatesAndCachedFunctions) {
    int first = 0, second = 0, afterDrop = 0;
    bool templateKept = false, instanceBound = false;
    inReport([&] {
        LumoPersistentHandle cache = nullptr;
        V8GetFucntionTemplate("Thing", &cache, hostCallback(countingCall));
        LumoPersistentHandle firstTemplate = cache;
        // The cache slot is already filled, so this call must keep the first template and ignore
        // both the new name and the new callback.
        V8GetFucntionTemplate("Other", &cache, hostCallback(otherCall));
        templateKept = cache == firstTemplate && cache;
        int marker = 0;
        V8ConfigureTemplate(&marker, 1, nullptr, nullptr, nullptr, nullptr, &cache);
        LumoPersistentHandle object = nullptr;
        V8NewPersistent(cache, &marker, &object);  // a persistent handle's slot serves as a local one
        instanceBound = object != nullptr;  // the library's weak handle: not the host's to dispose
        // The slot holds the same pointer a v8::Global would, so it can be disposed of as one.
        // This cell is the host's to free, unlike the one behind object.
        reinterpret_cast<v8::Global<v8::FunctionTemplate>*>(&cache)->Reset();

        LumoLocalHandle function = nullptr;
        V8SetToStringFunCallback(hostCallback(countingCall), &function);
        first = callResult(function);
        V8SetToStringFunCallback(hostCallback(otherCall), &function);
        second = callResult(function);  // same generation: still the first callback
        // A null callback drops the cached function. A later call with a real callback then writes
        // nothing, which the slot that starts out null makes visible.
        V8SetToStringFunCallback(nullptr, &function);
        LumoLocalHandle untouched = nullptr;
        V8SetToStringFunCallback(hostCallback(otherCall), &untouched);
        afterDrop = untouched == nullptr;
    });
    EXPECT_TRUE(templateKept);
    EXPECT_TRUE(instanceBound);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(afterDrop, 1);
}

// Caches a function built on countingCall, then asks for one with otherCall in a new cycle. A
// result of 1 would mean that the function of the old isolate had been kept; 2 shows that it was
// built anew.
TEST_F(ScriptValues, NewIsolateRebuildsTheCachedFunction) {
    int result = 0;
    inReport([&] {
        LumoLocalHandle function = nullptr;
        V8SetValueOfFunCallback(hostCallback(countingCall), &function);
    });
    // Ends the cycle that SetUp began; the one opened on the next line is left for TearDown to
    // close.
    FinalizeParser();
    ASSERT_EQ(InitializeParser(), 0);  // a new emulation thread makes a new isolate
    inReport([&] {
        LumoLocalHandle function = nullptr;
        V8SetValueOfFunCallback(hostCallback(otherCall), &function);
        result = callResult(function);
    });
    EXPECT_EQ(result, 2);
}

TEST_F(ScriptValues, ThrownExceptionReachesTheScriptAndEscapedStringLivesOn) {
    int calls = 0;
    std::string caught;
    insideReport = [&] {
        // The first report throws and the second converts a string. The script makes the second
        // only if it caught exactly the string 'from the host', so a count of 2 proves that the
        // exception arrived with its text.
        if (++calls == 1) {
            V8ThrowException("from the host");
            // Nothing more may be done here: V8 raises the exception in the script once the
            // callback returns.
            return;
        }
        LumoLocalHandle text = nullptr, closed = nullptr;
        NewV8String(&text, "escaped");
        V8CloseString(&closed, text);
        // Reads closed and not text, so the check covers the handle that V8CloseString filled.
        V8ObjectToString(closed, &caught);
    };
    Recorder recorder;  // for its log lines; slot 0 goes to this test's callback
    RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(onReport), 0);
    lumotest::runInNewWorker(u"try { kova_report('a', 'b'); } catch (e) { if (e === 'from the host') kova_report('c', 'd'); }");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(caught, "escaped");
    EXPECT_FALSE(recorder.hasLog("EXCEPTION"));
}

TEST_F(ScriptValues, BoundInstanceCarriesTheNativePointer) {
    int native = 0;
    void* found = nullptr;
    inReport([&] {
        v8::Isolate* isolate = v8::Isolate::GetCurrent();
        v8::Local<v8::ObjectTemplate> withField = v8::ObjectTemplate::New(isolate);
        // The native pointer is kept in internal field 0, and an object has such a field only if
        // its template reserves one before the instance is made.
        withField->SetInternalFieldCount(1);
        v8::Local<v8::Object> object = withField->NewInstance(isolate->GetCurrentContext()).ToLocalChecked();
        LumoLocalHandle handle;
        std::memcpy(&handle, static_cast<void*>(&object), sizeof handle);
        LumoPersistentHandle bound = nullptr;
        V8NewPersistentFromObj(handle, &native, &bound);
        // The pointer is stored wrapped in a v8::External. As does not convert anything, so this
        // line relies on the binding above having filled the field.
        found = object->GetInternalField(0).As<v8::External>()->Value();
    });
    EXPECT_EQ(found, &native);
}

// A host getter on an instance of a configured template: it sets a real property on its holder.
lumotest::Guarded<std::vector<std::string>> getterSaw;
// Answers a read of "foo" by adding a real property "bar" to the holder, and records what the
// library said before, during and after that. No return value is set in any case.
void hostGetter(LumoLocalHandle name, const LumoPropertyInfo* info) {
    std::string text;
    V8ObjectToString(name, &text);
    // Without this test the script's later read of thing.bar would come through here as well and
    // add three more entries to the record.
    if (text != "foo")
        return;
    LumoLocalHandle key = nullptr, value = nullptr;
    NewV8String(&key, "bar");
    NewV8String(&value, "set-by-host");
    const char* had = V8HasRealNamedProperty(info, key) ? "had bar" : "no bar";
    const char* set = V8SetHolder(info, key, &value) ? "set" : "not set";
    const char* has = V8HasRealNamedProperty(info, key) ? "has bar" : "still no bar";
    // The getter runs on the emulation thread and the test reads the record on its own, hence the
    // guarded access.
    getterSaw.with([&](std::vector<std::string>& saw) { saw.insert(saw.end(), {had, set, has}); });
}

// Makes the object bound by V8NewPersistent a global of the running script.
void setGlobal(const char* name, LumoPersistentHandle object) {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    // Check ends the process if the property cannot be set, so a script never goes on without its
    // global.
    context->Global()
        ->Set(context, v8::String::NewFromUtf8(isolate, name).ToLocalChecked(),
              reinterpret_cast<v8::Global<v8::Object>*>(&object)->Get(isolate))
        .Check();
}

// A configured template's instance, bound to native, as the running script's global of that name.
void bindGlobal(const char* name, LumoPersistentHandle* cache, int* native, LumoNamedGetter getter,
                LumoNamedSetter setter, LumoIndexedGetter indexedGetter, LumoInvocationCallback call) {
    LumoPersistentHandle object = nullptr;
    // The order matters: the template has to exist before it is configured, and be configured
    // before the instance is made. The same call serves twice, for the template's function and for
    // calling an instance, and making the instance already runs it once.
    V8GetFucntionTemplate(name, cache, call);
    V8ConfigureTemplate(native, 1, getter, setter, indexedGetter, call, cache);
    V8NewPersistent(*cache, native, &object);
    setGlobal(name, object);
}

TEST_F(ScriptValues, ConfiguredTemplateRoutesPropertyReadsToTheHost) {
    // The record is a global, so entries of an earlier run would spoil the exact comparison below.
    getterSaw.with([](std::vector<std::string>& saw) { saw.clear(); });
    int native = 0;
    LumoPersistentHandle cache = nullptr, object = nullptr;
    Recorder recorder;
    insideReport = [&] {
        // The script reports twice. Only the first report builds the object; the second finds the
        // cache filled and leaves everything alone.
        if (cache)
            return;
        V8GetFucntionTemplate("HostThing", &cache, nullptr);
        V8ConfigureTemplate(&native, 1, hostGetter, nullptr, nullptr, nullptr, &cache);
        V8NewPersistent(cache, &native, &object);
        setGlobal("thing", object);
    };
    RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(onReport), 0);
    lumotest::runInNewWorker(u"kova_report('setup', 'x'); var foo = thing.foo; kova_report('bar', thing.bar);");
    // Exactly three entries: the read of foo acted once, and the read of bar added nothing.
    EXPECT_EQ(getterSaw.copy(), (std::vector<std::string>{"no bar", "set", "has bar"}));
    EXPECT_FALSE(recorder.hasLog("EXCEPTION"));
}

// A bound object the collector moves is still the object its handle names: the host's cell follows
// it through the collections of a script that allocates a lot.
TEST_F(ScriptValues, ABoundObjectsHandleFollowsTheObjectThroughCollections) {
    int native = 0;
    LumoPersistentHandle cache = nullptr, object = nullptr;
    uintptr_t firstAddress = 0, lastAddress = 0;
    bool same = false;
    unsigned char isObject = 0;
    insideReport = [&] {
        v8::Isolate* isolate = v8::Isolate::GetCurrent();
        if (!object) {
            V8GetFucntionTemplate("Moved", &cache, nullptr);
            V8NewPersistent(cache, &native, &object);
            // The library's handle is weak, so it is this global that keeps the object alive
            // through the collections.
            setGlobal("thing", object);
            // The handle points to a cell whose first word is the object's current address. The
            // collector rewrites that word when it moves the object, while the handle itself stays
            // the same.
            firstAddress = *static_cast<uintptr_t*>(object);
            return;
        }
        V8CleanHeap();
        v8::Local<v8::Context> context = isolate->GetCurrentContext();
        v8::Local<v8::Value> global = context->Global()->Get(context, v8::String::NewFromUtf8Literal(isolate, "thing")).ToLocalChecked();
        // StrictEquals on objects compares identity, so this holds only if the cell and the page's
        // global name one and the same object.
        same = reinterpret_cast<v8::Global<v8::Object>*>(&object)->Get(isolate)->StrictEquals(global);
        isObject = V8IsObject(&object);
        lastAddress = *static_cast<uintptr_t*>(object);
    };
    RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(onReport), 0);
    // The 300000 small objects fill the young generation over and over, which makes V8 move the
    // objects that survive.
    lumotest::runInNewWorker(u"kova_report('setup', 'x'); var junk = [];"
                             u"for (var i = 0; i < 300000; i++) junk.push({ a: i }); junk = null; kova_report('check', 'x');");
    EXPECT_TRUE(same);
    EXPECT_EQ(isObject, 1);
    // Guards the test itself: had the object stayed in place, the checks above would say nothing
    // about following a move.
    EXPECT_NE(firstAddress, lastAddress) << "the collector moved the object";
}

// The host's functions on a template that throw C++ exceptions: each ends at the library with its
// log line, and the script goes on.
int thrown[4];
// The four functions throw a std::runtime_error, an int, a double and a std::string, so a handler
// for std::exception alone would not stop them all. Each counts itself before it throws, at its
// own index of thrown.
void throwingGetter(LumoLocalHandle, const LumoPropertyInfo*) {
    ++thrown[0];
    throw std::runtime_error("getter");
}
void throwingSetter(LumoLocalHandle, LumoLocalHandle, const LumoPropertyInfo*) {
    ++thrown[1];
    throw 1;
}
void throwingIndexedGetter(uint32_t, const LumoPropertyInfo*) {
    ++thrown[2];
    throw 2.0;
}
void throwingCall(const LumoCallbackInfo*) {
    ++thrown[3];
    throw std::string("call");
}

TEST_F(ScriptValues, ThrowingHostFunctionsOfATemplateAreLoggedAndTheScriptGoesOn) {
    int native = 0;
    LumoPersistentHandle cache = nullptr, object = nullptr;
    std::vector<std::string> reports;
    Recorder recorder;
    insideReport = [&] {
        // The script's last statement reports again, and this entry proves that it got there. The
        // filled cache marks that second report.
        if (cache) {
            reports.push_back("after");
            return;
        }
        V8GetFucntionTemplate("Throwing", &cache, throwingCall);
        V8ConfigureTemplate(&native, 1, throwingGetter, throwingSetter, throwingIndexedGetter, throwingCall, &cache);
        // Making the instance runs throwingCall for the first time, still inside the set-up
        // report.
        V8NewPersistent(cache, &native, &object);
        LumoLocalHandle toString = nullptr;
        V8SetToStringFunCallback(throwingCall, &toString);
        v8::Isolate* isolate = v8::Isolate::GetCurrent();
        v8::Local<v8::Context> context = isolate->GetCurrentContext();
        v8::Local<v8::Function> constructor, cachedToString;
        std::memcpy(static_cast<void*>(&cachedToString), &toString, sizeof toString);
        // Inside a lambda a failed ASSERT leaves only the lambda: the script would run on without
        // its globals and the checks after it would fail.
        ASSERT_TRUE(reinterpret_cast<v8::Global<v8::FunctionTemplate>*>(&cache)
                        ->Get(isolate)
                        ->GetFunction(context)
                        .ToLocal(&constructor));
        auto set = [&](const char* name, v8::Local<v8::Value> value) {
            context->Global()->Set(context, v8::String::NewFromUtf8(isolate, name).ToLocalChecked(), value).Check();
        };
        set("thing", reinterpret_cast<v8::Global<v8::Object>*>(&object)->Get(isolate));
        set("Thing", constructor);
        set("hostToString", cachedToString);
    };
    RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(onReport), 0);
    lumotest::runInNewWorker(u"kova_report('setup', 'x'); thing.a; thing.b = 1; thing[0]; thing(); Thing(); "
                             u"hostToString(); kova_report('after', 'x')");
    EXPECT_EQ(reports, std::vector<std::string>{"after"});
    // Only a lower bound for the named getter; the other three counts are exact.
    EXPECT_GE(thrown[0], 1);
    EXPECT_EQ(thrown[1], 1);
    EXPECT_EQ(thrown[2], 1);
    EXPECT_EQ(thrown[3], 4);  // the instance made by V8NewPersistent, thing(), Thing(), hostToString()
    // One log line for each throw. The sum uses the real counts, so it holds however often the
    // named getter was asked.
    EXPECT_EQ(recorder.countLogs("unexpected exception caught in script->Run()!"),
              thrown[0] + thrown[1] + thrown[2] + thrown[3]);
    EXPECT_FALSE(recorder.hasLog("EXCEPTION"));
}

// Atomic because the emulation thread counts while the test thread resets and reads.
std::atomic<int> slowCalls{0};
void slowCall(const LumoCallbackInfo*) {
    // Counted before the sleep, so a call during which the time-out strikes is included.
    ++slowCalls;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}
// Both getters pass null on, which slowCall never looks at, so one count and one delay serve all
// three ways into the host.
void slowGetter(LumoLocalHandle, const LumoPropertyInfo*) { slowCall(nullptr); }
void slowIndexedGetter(uint32_t, const LumoPropertyInfo*) { slowCall(nullptr); }

// A loop of host calls, each longer than the engine's own checks can see, ends at the time-out:
// about 5 calls of 100 ms fit into 500 ms (a loop the engine ends only at its own checks makes 20
// and more).
TEST_F(ScriptValues, ATerminationDuringAHostFunctionEndsTheScriptWhenItReturns) {
    // Each loop enters the host by another door: a call, a named read and an indexed read.
    for (const char16_t* loop : {u"for (;;) slow();", u"for (;;) slow.a;", u"for (;;) slow[0];"}) {
        int native = 0;
        // Declared within the loop, so each round starts with an empty cache: a template belongs
        // to the isolate it was made in, and that ends with the round.
        LumoPersistentHandle cache = nullptr;
        insideReport = [&] { bindGlobal("slow", &cache, &native, slowGetter, nullptr, slowIndexedGetter, slowCall); };
        RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(onReport), 0);
        slowCalls = 0;
        lumotest::runInNewWorker(u"kova_report('setup', 'x'); " + std::u16string(loop), 500);
        // Set-up adds one call, made while the instance is built, so about 6 are expected. The
        // limit of 10 leaves room for a slow machine and is still well below the 20 of a loop that
        // runs on.
        EXPECT_LE(slowCalls.load(), 10) << std::string(loop, loop + std::char_traits<char16_t>::length(loop));
        FinalizeParser();
        ASSERT_EQ(InitializeParser(), 0);
    }
}

// A page value the host kept from a run is converted only within a run: from a log line of a
// request without a time-out (a second hook's installation, with the page context entered), its
// endless toString is not run and the conversion answers as empty.
LumoPersistentHandle keptValue = nullptr;
int conversionInLogLine = 0;
void keepingSetter(LumoLocalHandle, LumoLocalHandle value, const LumoPropertyInfo*) {
    // Static because the library is given its address and the kept handle outlives this call.
    static int native = 0;
    if (!keptValue)
        V8NewPersistentFromObj(value, &native, &keptValue);
}
void convertingLog(int, const char16_t* text, const char*, int, intptr_t) {
    const std::u16string line = text;
    // Waits for one particular log line and for a kept value, so lines logged at any other point
    // convert nothing.
    if (line.find(u"Generic object list size") == std::u16string::npos || !keptValue)
        return;
    std::string converted;
    conversionInLogLine = V8ObjectToString(keptValue, &converted);
}

TEST_F(ScriptValues, APageValueKeptByTheHostIsConvertedOnlyWithinARun) {
    const std::u16string html = u"<body></body>";
    LumoDocument* document = CreateDocument(html.c_str(), static_cast<int>(html.size()), "http://host.test/");
    // The worker is made by hand because it has to live on after the script run, for the hook
    // installation that follows.
    LumoWorker* worker = V8InitWorker(document, &Recorder::behaviorRoot, 0, nullptr, 1);
    ASSERT_EQ(V8CreateContext(worker), 0);
    int native = 0;
    LumoPersistentHandle cache = nullptr;
    insideReport = [&] { bindGlobal("thing", &cache, &native, nullptr, keepingSetter, nullptr, nullptr); };
    RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(onReport), 0);
    // The alert is what triggers the report, so thing is bound by the time the next statement
    // assigns to it. That assignment hands the object with the endless toString to keepingSetter.
    V8EmulationScript(worker, u"alert('setup'); thing.x = { toString: function () { for (;;) {} } };", 3000);
    ASSERT_NE(keptValue, nullptr);
    // Registered only after the run, so the conversion is tried during the hook installation and
    // not while a script run with a time-out is active.
    RegisterEvent(LUMO_EVENT_LOG, reinterpret_cast<LumoEventCallback>(convertingLog), 0);
    EXPECT_FALSE(lumotest::neededTermination(V8TerminateExecution, [&] { V8InstallGlobalHook("second", worker); }));
    UnregisterEvent(LUMO_EVENT_LOG);
    // The variable starts at 0, so -14 also proves that the awaited log line came and the
    // conversion was tried.
    EXPECT_EQ(conversionInLogLine, -14);
    V8ReleaseWorker(worker);
}

// The test's own thread has no isolate entered. The exports must notice that and give a fixed
// answer or leave the output slot alone, without touching V8.
TEST_F(ScriptValues, OffTheEmulationThreadNothingHappens) {
    LumoLocalHandle value = nullptr;
    V8True(&value);
    NewV8String(&value, "x");
    // Neither of the two calls above wrote to the slot.
    EXPECT_EQ(value, nullptr);
    std::string text = "kept";
    EXPECT_EQ(V8ObjectToString(nullptr, &text), -14);
    EXPECT_EQ(V8IsExecutionTerminating(), 0);
    EXPECT_EQ(V8AdjustAmountOfExternalAllocatedMemory(100), 0);
    EXPECT_EQ(V8IdleNotification(), 1);
    // Has no result to check; it only has to return.
    V8CleanHeap();
}

}  // namespace

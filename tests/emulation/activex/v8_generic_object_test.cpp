// Emulated ActiveX objects as scripts meet them: construction, reports, children, limits and the
// hooked global.
#include <gtest/gtest.h>

#include "activex/generic_object.h"
#include "activex/generic_object_register.h"
#include "activex/global_hook_splice.h"
#include "activex/v8_generic_object.h"
#include "emulation/support/recorder.h"
#include "emulation/support/script_context.h"

namespace {

using kova::GenericObjectRegister;
using kova::V8GenericObject;
using lumotest::Recorder;
using lumotest::ScriptContext;

constexpr const char* kHookMarker = "_GLOBAL_HOOK_OBJECT_EXIST_";

// Each report as "name|object|arg|arg...".
std::vector<std::string> reportRows(Recorder& recorder) {
    std::vector<std::string> rows;
    for (const lumotest::Report& report : recorder.reports()) {
        std::string row = report.name + "|" + report.object;
        for (const std::string& arg : report.args)
            row += "|" + arg;
        rows.push_back(row);
    }
    return rows;
}

// Properties of a template show up only in contexts created from it later, so this is handed to
// the ScriptContext constructor instead of being called on a finished page.
void installActiveXObject(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> global) {
    global->Set(isolate, "ActiveXObject", V8GenericObject::configuredActiveXObjectTemplate(isolate));
}

int objectCount(ScriptContext& page) { return GenericObjectRegister::instance().countForWorker(page.worker()); }

// Registers count plain objects for the page's worker, as earlier creations would have.
void preRegister(ScriptContext& page, int count) {
    for (int i = 0; i < count; ++i)
        GenericObjectRegister::instance().add(
            page.worker(), new kova::GenericHolder(std::make_shared<kova::GenericObject>("d", static_cast<const char*>(nullptr))));
}

// The result is the script's last value as text, or "throws: " and the message, or "terminated".
// The object count covers the whole life of the page, so it adds up where several cases share one.
struct ScriptCase {
    const char* script;
    const char* result;
    std::vector<std::string> reports;
    int objects;  // registered for the worker afterwards
};

TEST(V8GenericObject, ScriptsSeeEmulatedObjectsAndTheHostSeesTheirUse) {
    // Reading an unknown property from a script makes a child object, registers it and returns the
    // same one on later reads, so "a" with o.foo counts 2. Calling a child reports the call and
    // returns the child itself; after CreateObject('x.y') it goes by the name x.y in later
    // reports. Calls leave objects, null and undefined out of the reported arguments. Assignments
    // of an object or a function are not reported at all, but one of null is.
    const ScriptCase cases[] = {
        {"ActiveXObject('a')", "throws: Cannot call constructor as function", {}, 0},
        {"[typeof new ActiveXObject(), typeof new ActiveXObject('a', 'b', 'c')].join()", "object,object", {}, 0},
        {"new ActiveXObject('KasperSky.Foo')", "throws: Can not Create ActiveX for Kaspersky",
         {"ActiveXObject|_global|KasperSky.Foo"}, 0},
        {"var fso = new ActiveXObject('Scripting.FileSystemObject', 'ignored');"
         "[fso.GetBaseName('c:\\\\dir\\\\file.txt'), fso.root, fso.ROOT, fso.x = 5, fso.x].join()",
         "c:\\dir,c:\\abc,c:\\abc,5,5",
         {"ActiveXObject|_global|Scripting.FileSystemObject", "GetBaseName|Scripting.FileSystemObject|c:\\dir\\file.txt",
          "setAttribute|Scripting.FileSystemObject|x|5"},
         2},
        {"var o = new ActiveXObject('a.b');"
         "[String(o), o + '', o.toString(), o.valueOf() === o, o.VALUEOF() === o, o[3] === o, o[0][1] === o].join()",
         "1,1,1,true,true,true,true", {"ActiveXObject|_global|a.b"}, 1},
        {"var o = new ActiveXObject('a'); var c = o.foo; [c === o.foo, o.bar = 1, o.bar, typeof o.arguments, o['']].join()",
         "true,1,1,undefined,", {"ActiveXObject|_global|a", "setAttribute|a|bar|1"}, 2},
        {"var o = new ActiveXObject('a'); o.p = {}; o.f = function () {}; o.s = 'v'; o.n = null; o.b.c = 'w'",
         "w", {"ActiveXObject|_global|a", "setAttribute|a|s|v", "setAttribute|a|n|null", "setAttribute|a.b|c|w"}, 2},
        {"var o = new ActiveXObject('a'); o.m(1, {}, 'a', true, null, undefined, new Date(0) - 0) === o.m",
         "true", {"ActiveXObject|_global|a", "m|a|1|a|true|0"}, 2},
        {"var o = new ActiveXObject('a'); var x = o.CreateObject('x.y'); x.z('q'); [x === o.CreateObject].join()",
         "true", {"ActiveXObject|_global|a", "CreateObject|a|x.y", "z|x.y|q"}, 3},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.script);
        Recorder recorder;
        // A new page for each case, so that the counts start at 0; the recorder is declared first
        // and so outlives the page.
        ScriptContext page(installActiveXObject);
        EXPECT_EQ(page.run(c.script), c.result);
        EXPECT_EQ(reportRows(recorder), c.reports);
        EXPECT_EQ(objectCount(page), c.objects);
    }
}

TEST(V8GenericObject, TheObjectAfterTheFiveThousandAndFirstTerminatesTheScript) {
    Recorder recorder;
    ScriptContext page(installActiveXObject);
    preRegister(page, 4999);
    // These two objects bring the count from 4999 to 5001. The second is still made because the
    // count before it was 5000; the next request finds 5001 and is refused.
    EXPECT_EQ(page.run("var o = new ActiveXObject('a'); typeof new ActiveXObject('b')"), "object");
    EXPECT_EQ(objectCount(page), 5001);
    EXPECT_FALSE(recorder.hasLog("GenericObject count execute max count, Terminate Execution"));

    // Termination is not an exception that a script could catch: nothing after the refused
    // creation runs, which is why after still reads "0" further down.
    EXPECT_EQ(page.run("var after = 0; new ActiveXObject('c'); after = 1"), "terminated");
    EXPECT_EQ(page.run("o.child; after = 2"), "terminated") << "a read that would make a child";
    EXPECT_EQ(page.run("[after, o.child === undefined ? 'none' : 'made'].join()"), "terminated");
    EXPECT_EQ(page.run("String(after)"), "0");
    // One line for each of the three terminated scripts; the host's own attempts follow only after
    // this count.
    EXPECT_EQ(recorder.countLogs("GenericObject count execute max count, Terminate Execution"), 3);
    {
        v8::HandleScope scope(page.isolate());
        v8::Context::Scope entered(page.context());
        // Creation from the host obeys the same limit, but here the caller gets an empty handle
        // and has to check for it.
        EXPECT_TRUE(V8GenericObject::createAndRegister(page.isolate(), "embed", "document", page.worker()).IsEmpty());
        EXPECT_TRUE(V8GenericObject::createGlobalObject(page.isolate(), page.worker()).IsEmpty());
    }
    EXPECT_EQ(objectCount(page), 5001);
    // Termination ends the script that was running and does not spoil the page, although the count
    // is still over the limit.
    EXPECT_EQ(page.run("'the next script runs'"), "the next script runs");
}

TEST(V8GenericObject, EndlessCreationStopsAtTheLimit) {
    ScriptContext page(installActiveXObject);
    // The loop has no end of its own, so the test returns only if the limit stops it.
    EXPECT_EQ(page.run("for (;;) new ActiveXObject('a')"), "terminated");
    EXPECT_EQ(objectCount(page), 5001);
    EXPECT_EQ(page.run("'next script runs'"), "next script runs");
}

TEST(V8GenericObject, ConstructorTemplateIsHandedOutOncePerGeneration) {
    v8::Isolate* isolate = nullptr;
    // The setup only takes the isolate. Installing ActiveXObject here would already use up the one
    // template that is handed out, and the first check below would fail.
    ScriptContext page([&](v8::Isolate* i, v8::Local<v8::ObjectTemplate>) { isolate = i; });
    v8::HandleScope scope(isolate);
    EXPECT_FALSE(V8GenericObject::configuredActiveXObjectTemplate(isolate).IsEmpty());
    EXPECT_TRUE(V8GenericObject::configuredActiveXObjectTemplate(isolate).IsEmpty());
    // Starts a new generation, after which the template can be requested once more.
    V8GenericObject::releaseTemplates();
    EXPECT_FALSE(V8GenericObject::configuredActiveXObjectTemplate(isolate).IsEmpty());
}

TEST(V8GenericObject, ObjectElementPropertiesBecomeRegisteredObjects) {
    Recorder recorder;
    ScriptContext page(installActiveXObject);
    {
        v8::HandleScope scope(page.isolate());
        v8::Local<v8::Context> context = page.context();
        v8::Context::Scope entered(context);
        // The two names are joined for the object's own path, "document.embed.launch", which
        // property reports use; a call reports "launch" as the name and "document.embed" as the
        // object.
        v8::Local<v8::Object> plugin = V8GenericObject::createAndRegister(page.isolate(), "launch", "document.embed", page.worker());
        ASSERT_FALSE(plugin.IsEmpty());
        context->Global()->Set(context, v8::String::NewFromUtf8Literal(page.isolate(), "plugin"), plugin).Check();
        // Null names are accepted, and this object is registered too: it is the second of the 2
        // counted at the end.
        EXPECT_FALSE(V8GenericObject::createAndRegister(page.isolate(), nullptr, nullptr, page.worker()).IsEmpty());
        EXPECT_TRUE(plugin->Get(context, v8::String::NewFromUtf8Literal(page.isolate(), "fromNative")).ToLocalChecked()->IsUndefined())
            << "without a script on the stack a read makes no child";
    }
    EXPECT_EQ(page.run("plugin.mode = 'x'; plugin('go') === plugin"), "true");
    EXPECT_EQ(reportRows(recorder), (std::vector<std::string>{"setAttribute|document.embed.launch|mode|x",
                                                              "launch|document.embed|go"}));
    EXPECT_EQ(objectCount(page), 2);
}

class HookedGlobal : public ::testing::Test {
protected:
    bool splice() {
        v8::HandleScope scope(page.isolate());
        return kova::spliceGlobalHook(page.context(), page.worker(), kHookMarker);
    }

    // Declared before the page, so it is built first and destroyed last and can take reports as
    // long as the page lives.
    Recorder recorder;
    ScriptContext page{installActiveXObject};
};

TEST_F(HookedGlobal, SpliceSitsBetweenTheGlobalsPrototypeAndObjectPrototype) {
    // Keeps the global's direct prototype in p before the splice, so that the later scripts can
    // show that it stayed in place and only its own prototype changed.
    EXPECT_EQ(page.run("var p = Object.getPrototypeOf(globalThis); p === Object.prototype"), "false");
    ASSERT_TRUE(splice());
    EXPECT_EQ(page.run(std::string(kHookMarker)), "true");
    EXPECT_EQ(page.run("var hook = Object.getPrototypeOf(p);"
                       "[Object.getPrototypeOf(globalThis) === p, hook !== Object.prototype,"
                       " Object.getPrototypeOf(hook) === Object.prototype].join()"),
              "true,true,true");
    // The hook object is itself registered for the worker, which is why the tests here count one
    // more than their scripts create.
    EXPECT_EQ(objectCount(page), 1);

    // A repeated splice reports success but must not insert a second hook, so the chain and the
    // count stay as they were.
    ASSERT_TRUE(splice()) << "the marker is found";
    EXPECT_EQ(page.run("Object.getPrototypeOf(p) === hook"), "true");
    EXPECT_EQ(objectCount(page), 1);
}

TEST_F(HookedGlobal, APageSetMarkerCountsInAnyLetterCase) {
    // A page that defines the marker itself is taken for one that is already hooked: the splice
    // returns true, but nothing is inserted and no object is registered.
    page.run(std::string(kHookMarker) + " = 'TRUE'; var p = Object.getPrototypeOf(globalThis)");
    EXPECT_TRUE(splice());
    EXPECT_EQ(page.run("Object.getPrototypeOf(p) === Object.prototype"), "true");
    EXPECT_EQ(objectCount(page), 0);
}

TEST_F(HookedGlobal, ListedNamesResolveOnlyWhileHookingIsOn) {
    ASSERT_TRUE(splice());
    // The cases run in this order on one page and build on each other. Reading
    // _INSTALL_GLOBAL_HOOK_ turns the lookup on and _UNINSTALL_GLOBAL_HOOK_ turns it off; in
    // between, a listed name becomes an object on its first read, while an unlisted one still
    // raises ReferenceError. Wscript and its CreateObject child bring the count to 2,
    // _docode_report to 3, Components and collectgarbage to 5. In the last case Wscript, made
    // earlier, answers even before the lookup is on again.
    const ScriptCase cases[] = {
        {"typeof Wscript", "undefined", {}, 0},
        {"_INSTALL_GLOBAL_HOOK_", "true", {}, 0},
        {"var w = Wscript.CreateObject('x.y'); [w === Wscript.CreateObject, Wscript === Wscript].join()", "true,true",
         {"CreateObject|Wscript|x.y"}, 2},
        {"_docode_report('a', 1, {}); typeof _Docode_x", "undefined", {"_docode_report|_global|a|1"}, 3},
        {"try { notDefinedAnywhere; 'found' } catch (e) { e.name }", "ReferenceError", {}, 3},
        {"[typeof Components, typeof collectgarbage].join()", "object,object", {}, 5},
        {"_UNINSTALL_GLOBAL_HOOK_; typeof WSCRIPT", "undefined", {}, 5},
        {"[typeof Wscript, _install_global_hook_ === _install_global_hook_, typeof WSCRIPT].join()",
         "object,true,object", {}, 7},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.script);
        // The recorder is shared by all cases, so earlier reports are dropped, while the object
        // count is left to grow.
        recorder.clear();
        EXPECT_EQ(page.run(c.script), c.result);
        EXPECT_EQ(reportRows(recorder), c.reports);
        EXPECT_EQ(objectCount(page), c.objects + 1) << "with the hook object itself";
    }
}

}  // namespace

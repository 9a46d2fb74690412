// Location, Navigator with its lists, Screen, History, Event, EventException and FileList as page
// scripts see them, over natives made here and a document built through the DOM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/FrameBoundObject.h"
#include "WebCore/bindings/v8/Navigator.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "dom/Event.h"
#include "events/host_events.h"
#include "htmlparser/src/dom/DomStandIns.h"
#include "support/BindingsTestIsolate.h"
#include "worker/current_worker.h"
#include "worker/js_script_worker.h"

namespace WebCore {
namespace {

using bindingstest::BindingsTest;

// What one host report carried, copied out so a test can inspect it after the callback has
// returned.
struct Report {
    std::string name;
    std::string object;
    std::vector<std::string> args;
};
// Kept at namespace scope because the host calls a plain function pointer that cannot carry a
// fixture. SetUp empties it, so a test starts with no reports from an earlier one.
std::vector<Report> reports;
// Its address alone is used: the fixture's worker is constructed with a pointer to it.
int behaviorRoot = 0;

// Copies the names and the argument vector rather than keeping the pointers, so the record does
// not depend on how long the caller keeps its data.
void recordReport(void*, const char* name, const char* objectName, std::vector<std::string>* args, intptr_t) {
    reports.push_back({name, objectName, *args});
}

// A log line with its level. The text stays in UTF-16, so tests compare it with u"" literals.
struct Log {
    int level;
    std::u16string text;
};
std::vector<Log> logs;
// Builds an owned string from the text pointer and leaves out the source name, line and last
// argument.
void recordLog(int level, const char16_t* text, const char*, int, intptr_t) { logs.push_back({level, text}); }

// One expression and the text its value converts to.
struct Row {
    const char* expression;
    const char* expected;
};

// Gives each test a document, a frame that shows it, a worker and host callbacks that record into
// the two vectors above. A test then binds natives to global names and compares what scripts read
// from them. The frame is a raw pointer released by hand in TearDown, while the document is held
// by a counted pointer.
class BrowserObjectsTest : public BindingsTest {
protected:
    // The base runs first because later steps build on what it sets up. The document must exist
    // before the frame receives it and before setDocumentURL dereferences it.
    void SetUp() override {
        BindingsTest::SetUp();
        installConstructors();
        // The key is the address of a fixture member, so it differs from any other live object and
        // stays valid for the whole test.
        setCurrentProxyKey(&proxyKey);
        reports.clear();
        logs.clear();
        // Event 0 delivers reports and event 6 delivers log lines. The casts switch off the
        // compiler's check of the signatures, so recordReport and recordLog must keep the exact
        // parameters the host passes.
        kova::HostEvents::registerEvent(0, reinterpret_cast<LumoEventCallback>(recordReport), 0);
        kova::HostEvents::registerEvent(6, reinterpret_cast<LumoEventCallback>(recordLog), 0);
        kova::setCurrentWorker(&worker);
        document = domtest::TestHTMLDocument::create();
        frame = PageFrame::create();
        frame->setDocument(document.get());
        setDocumentURL("http://h:8080/p?q=1");
    }
    // Undoes SetUp: the worker and the callbacks are taken away first, so nothing during the
    // release of the frame and document reaches them, and the base is torn down last.
    void TearDown() override {
        kova::setCurrentWorker(nullptr);
        kova::HostEvents::unregisterEvent(0);
        kova::HostEvents::unregisterEvent(6);
        // The natives keep the frame without owning it and never reach it when they go.
        frame->detach();
        // Gives up the reference obtained from PageFrame::create. The pointer is cleared
        // afterwards so that no later code uses the released frame.
        frame->deref();
        frame = nullptr;
        document = nullptr;
        BindingsTest::TearDown();
    }

    // May be called again in the middle of a test. Location objects that are already bound then
    // answer from the new URL.
    void setDocumentURL(const char* url) { document->setURL(ParsedURL(url)); }

    // Wraps a native and stores the wrapper as a global variable, which is how scripts name it.
    // The native is handed over to the wrapper, so the caller must pass a fresh object and not
    // delete it. The assertion returns from this helper alone: after an empty wrapper the test
    // goes on without the global.
    template <typename T>
    void bind(const char* name, WrapperType type, T* adopted) {
        v8::Local<v8::Context> current = context.Get(isolate);
        v8::Local<v8::Value> wrapper = V8DOMWrapper::convertAdoptedToV8Object(isolate, type, adopted);
        ASSERT_FALSE(wrapper.IsEmpty());
        current->Global()->Set(current, v8::String::NewFromUtf8(isolate, name).ToLocalChecked(), wrapper).Check();
    }
    // Location, screen and history are all plain FrameBoundObject natives. What a script sees on
    // them is decided by the wrapper type passed here, so a wrong type would still compile.
    void bindBrowserObjects() {
        bind("location", WrapperTypes::Location, new FrameBoundObject(frame));
        bind("navigator", WrapperTypes::Navigator, new Navigator(frame));
        bind("screen", WrapperTypes::Screen, new FrameBoundObject(frame));
        bind("history", WrapperTypes::History, new FrameBoundObject(frame));
    }

    // Wraps each expression in String(), so null and undefined become the words "null" and
    // "undefined" while an empty string stays empty. Rows share one context and run in order.
    void expectRows(const std::vector<Row>& rows) {
        for (const Row& row : rows)
            EXPECT_EQ(run((std::string("String(") + row.expression + ")").c_str()), row.expected) << row.expression;
    }

    // Used for its address; the value is never read here.
    int proxyKey = 0;
    kova::JSScriptWorker worker{nullptr, nullptr, &behaviorRoot};
    CountedPtr<Document> document;
    // Raw and counted by hand: created in SetUp, then detached and released in TearDown. The
    // natives bound by the tests point at it.
    PageFrame* frame = nullptr;
};

// The location object is bound once, before the loop, and still follows every URL set later, so
// its parts are computed from the document at each read and not stored at creation.
TEST_F(BrowserObjectsTest, LocationPartsFollowTheDocumentURL) {
    bindBrowserObjects();
    struct Case {
        const char* url;
        std::vector<Row> rows;
    };
    // The rows cover the defaults too. A URL without a path gets "/", and a missing port or query
    // reads as an empty string. With "#frag" the hash still reads empty. Text that does not parse
    // reads as about:blank, which splits into the protocol "about:" and the pathname "blank".
    const Case cases[] = {
        {"http://h:8080/p?q=1",
         {{"location.protocol", "http:"}, {"location.host", "h:8080"}, {"location.hostname", "h"},
          {"location.port", "8080"}, {"location.pathname", "/p"}, {"location.search", "?q=1"},
          {"location.href", "http://h:8080/p?q=1"}, {"location.hash", ""}}},
        {"http://example.com", {{"location.href", "http://example.com/"}, {"location.pathname", "/"},
                                {"location.host", "example.com"}, {"location.port", ""}, {"location.search", ""}}},
        {"http://h/a/b#frag", {{"location.search", ""}, {"location.hash", ""}, {"location.pathname", "/a/b"}}},
        {"not a url", {{"location.href", "about:blank"}, {"location.protocol", "about:"}, {"location.host", ""},
                       {"location.pathname", "blank"}}},
    };
    for (const Case& c : cases) {
        // Adds the URL to failure messages, since the same expressions recur for several cases.
        SCOPED_TRACE(c.url);
        setDocumentURL(c.url);
        expectRows(c.rows);
    }
}

// Goes in two halves: first the writes that must leave both the URL and the report list untouched,
// then replace, which changes the one and adds to the other.
TEST_F(BrowserObjectsTest, LocationWritesChangeNothingAndReplaceReports) {
    bindBrowserObjects();
    // Order matters here: the later href row proves that the assignments, reload and assign before
    // it had no effect. The methods are own properties that survive deletion and overwriting. An
    // object inheriting from location can read href, but a receiver unrelated to location gets
    // undefined.
    expectRows({
        {"(location.href = 'http://other/', location.href)", "http://h:8080/p?q=1"},
        {"(location.hash = '#x', location.search = '?z', location.hash + '|' + location.search)", "|?q=1"},
        {"location.valueOf() === location", "true"},
        {"location.toString() === location.href", "true"},
        {"location.reload()", "undefined"},
        {"location.assign('http://x/')", "undefined"},
        {"location.href", "http://h:8080/p?q=1"},
        {"Object.getOwnPropertyNames(location).filter(n => /^(reload|assign|replace|toString|valueOf)$/.test(n)).sort()",
         "assign,reload,replace,toString,valueOf"},
        {"(delete location.reload, location.reload = 1, typeof location.reload)", "function"},
        {"location.reload === location.reload", "true"},
        {"Object.getOwnPropertyDescriptor(Object.create(location), 'href')", "undefined"},
        {"Object.create(location).href", "http://h:8080/p?q=1"},
        {"Reflect.get(location, 'href', {})", "undefined"},
        {"Reflect.get(location, 'href', Object.create(location))", "http://h:8080/p?q=1"},
    });
    // Must stay ahead of the replace call below, which adds the first report.
    EXPECT_TRUE(reports.empty()) << "href, part and assign writes report nothing";

    // The call evaluates to the location object itself, unlike reload and assign, which return
    // undefined.
    EXPECT_EQ(run("location.replace('http://h:8080/n?r=2') === location"), "true");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, "replace");
    EXPECT_EQ(reports[0].object, "Location");
    EXPECT_EQ(reports[0].args, std::vector<std::string>{"http://h:8080/n?r=2"});
    expectRows({{"location.search", "?r=2"}, {"location.pathname", "/n"}, {"location.href", "http://h:8080/n?r=2"}});
    EXPECT_EQ(document->url().string(), String("http://h:8080/n?r=2"));

    // Starts the count again, so the single report expected next belongs to the call with the
    // empty string.
    reports.clear();
    run("location.replace('')");
    ASSERT_EQ(reports.size(), 1u);
    // An empty argument is still reported, as one empty string and not as a missing argument, and
    // the document ends up at about:blank.
    EXPECT_EQ(reports[0].args, std::vector<std::string>{""});
    expectRows({{"location.href", "about:blank"}});
}

TEST_F(BrowserObjectsTest, ReplaceReportsOneBytePerUnit) {
    bindBrowserObjects();
    run("location.replace('a\\u00e9\\u4e2db')");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].args[0], "a??b");
    reports.clear();
    // Ten million units must arrive as ten million bytes, so neither the conversion nor the report
    // may cut long text short.
    run("location.replace('x'.repeat(10000000))");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].args[0].size(), 10000000u);
}

// A native with a null frame still hands out its methods, while reading a value such as href or
// length throws a TypeError. The methods belong to the object: lost.reload and location.reload are
// different functions. Deleting href from a working location does not remove it either.
TEST_F(BrowserObjectsTest, FramelessObjectsAreRefusedButTheirMethodAccessorsRead) {
    bind("lost", WrapperTypes::Location, new FrameBoundObject(nullptr));
    bind("location", WrapperTypes::Location, new FrameBoundObject(frame));
    expectRows({
        {"typeof lost.reload", "function"},
        {"typeof lost.assign", "function"},
        {"lost.reload !== location.reload", "true"},
        {"(() => { try { return lost.href; } catch (e) { return e.constructor.name; } })()", "TypeError"},
        {"(delete location.href, location.href)", "http://h:8080/p?q=1"},
    });
    // History follows the same pattern. Reading back twice from one object gives the same
    // function, so functions are kept per object and not created at each read.
    bind("lostHistory", WrapperTypes::History, new FrameBoundObject(nullptr));
    bind("history", WrapperTypes::History, new FrameBoundObject(frame));
    expectRows({
        {"typeof lostHistory.back + typeof lostHistory.forward + typeof lostHistory.go", "functionfunctionfunction"},
        {"lostHistory.back !== history.back && lostHistory.back === lostHistory.back", "true"},
        {"(() => { try { return lostHistory.length; } catch (e) { return e.constructor.name; } })()", "TypeError"},
    });
}

// These are fixed texts that pages compare literally, so spacing counts, including the double and
// triple spaces in the user agent. The appVersion is checked by its start alone, which is the user
// agent without its leading "Mozilla/". In the joined rows an empty vendorSub leaves nothing
// between two bars.
TEST_F(BrowserObjectsTest, NavigatorIdentity) {
    bindBrowserObjects();
    expectRows({
        {"navigator.userAgent",
         "Mozilla/4.0 Mozilla/5.0 (compatible; MSIE 8.0; MSIE 9.0; MSIE 10.0; Windows NT 5.1; Trident/4.0; Trident/5.0; "
         "Trident/6.0) Gecko   firefox/3.6.10 firefox/4.0.10 firefox/5.0.10  firefox/6.0.10"},
        {"navigator.userAgent.length", "191"},
        {"navigator.appVersion.startsWith('4.0 Mozilla/5.0 (compatible; ')", "true"},
        {"navigator.appMinorVersion === navigator.appVersion", "true"},
        {"[navigator.systemLanguage, navigator.userLanguage, navigator.browserLanguage].join()", "ENG,ENG,ENG"},
        {"[navigator.appName, navigator.appCodeName, navigator.platform, navigator.product, navigator.productSub].join('|')",
         "Microsoft Internet Explorer|Mozilla|Win32|Gecko|20030107"},
        {"[navigator.vendor, navigator.vendorSub, navigator.cookieEnabled, navigator.onLine].join('|')",
         "Apple Computer, Inc.||true|false"},
        {"[navigator.javaEnabled(), navigator.taintEnabled()].join()", "true,false"},
        {"Object.prototype.toString.call(navigator)", "[object Navigator]"},
        {"navigator.plugins === navigator.plugins && navigator.mimeTypes === navigator.mimeTypes", "true"},
        {"[screen.height, screen.width, screen.colorDepth, screen.pixelDepth, screen.availLeft, screen.availTop,"
         " screen.availHeight, screen.availWidth].join()", "100,100,32,128,10,10,10,10"},
    });
}

// The fifth plugin has two types, and the lists hold five plugins and six types. The lists
// themselves keep their identity, but reading an index twice gives two distinct objects with equal
// contents. Names match case-sensitively. An index past the end is undefined, whereas namedItem
// answers null for an unknown name. Enumeration yields the indices first, then length and the
// methods.
TEST_F(BrowserObjectsTest, PluginAndMimeTypeLists) {
    bindBrowserObjects();
    expectRows({
        {"navigator.plugins.length", "5"},
        {"navigator.mimeTypes.length", "6"},
        {"navigator.plugins[4].length", "2"},
        {"navigator.plugins[4][1].type", "video/quicktime"},
        {"navigator.mimeTypes.namedItem('application/pdf').suffixes", "pdf"},
        {"navigator.mimeTypes.namedItem('APPLICATION/PDF')", "null"},
        {"navigator.plugins.namedItem('Shockwave Flash').filename", "NPSWF32.dll"},
        {"navigator.plugins['Shockwave Flash'].description", "Shockwave Flash 9.1 r153"},
        {"navigator.mimeTypes['application/x-java-applet'].suffixes === ''", "true"},
        {"navigator.mimeTypes[3].description", "npctrl"},
        {"Array.from(navigator.mimeTypes).every(m => m.enabledPlugin === null)", "true"},
        {"navigator.mimeTypes[0] !== navigator.mimeTypes[0]", "true"},
        {"navigator.mimeTypes[0].type === navigator.mimeTypes.item(0).type", "true"},
        {"navigator.plugins[0] !== navigator.plugins[0]", "true"},
        {"navigator.plugins[0].item(0).type", "application/pdf"},
        {"(() => { const k = []; for (const i in navigator.plugins) k.push(i); return k.join(); })()",
         "0,1,2,3,4,length,item,namedItem,refresh"},
        {"navigator.plugins.length === navigator.plugins['length']", "true"},
        {"typeof navigator.plugins['item']", "function"},
        {"navigator.plugins[5]", "undefined"},
        {"navigator.plugins[Symbol.iterator]", "undefined"},
        {"navigator.plugins.refresh(true)", "undefined"},
    });
}

// Index arguments go through the usual 32-bit conversion: 4294967296 is 2 to the 32nd and wraps to
// 0, NaN and a missing argument also become 0, and -1 lies outside the list and gives null. The
// counting objects show that item converts its argument exactly once and passes on what the
// conversion throws, while refresh never touches it.
TEST_F(BrowserObjectsTest, ItemArgumentConversions) {
    bindBrowserObjects();
    expectRows({
        {"navigator.plugins.item(4294967296).name", "Adobe Acrobat"},
        {"navigator.plugins.item(-1)", "null"},
        {"navigator.plugins.item('1').name", "Shockwave Flash"},
        {"navigator.plugins.item(NaN).name", "Adobe Acrobat"},
        {"navigator.plugins.item().name", "Adobe Acrobat"},
        {"navigator.plugins.namedItem(null)", "null"},
        {"navigator.plugins.namedItem()", "null"},
        {"(() => { let n = 0; navigator.plugins.refresh({valueOf() { ++n; return 0; }}); return n; })()", "0"},
        {"(() => { let n = 0; navigator.plugins.item({valueOf() { ++n; return 2; }}); return n; })()", "1"},
        {"(() => { try { navigator.plugins.item({valueOf() { throw 7; }}); } catch (e) { return e; } })()", "7"},
    });
}

// Nothing navigates, as the last row confirms, yet arguments are still handled: go converts its
// argument once. The methods resist assignment and deletion, and calling back without its history
// object throws a TypeError.
TEST_F(BrowserObjectsTest, HistoryIsInert) {
    bindBrowserObjects();
    expectRows({
        {"history.length", "0"},
        {"history.back()", "undefined"},
        {"history.forward()", "undefined"},
        {"history.back === history.back", "true"},
        {"history.back !== history.forward", "true"},
        {"(history.back = 1, delete history.back, typeof history.back)", "function"},
        {"(() => { const b = history.back; try { b(); } catch (e) { return e.constructor.name; } })()", "TypeError"},
        {"(() => { let n = 0; history.go({valueOf() { ++n; return 1; }}); return n; })()", "1"},
        {"location.href", "http://h:8080/p?q=1"},
    });
}

// The two events are opposites: plain bubbles but cannot be cancelled, the other can be cancelled
// but does not bubble. That is what separates the two preventDefault rows.
TEST_F(BrowserObjectsTest, EventFlagsAndConstants) {
    ::Event* plain = new ::Event("click", true, false);
    // Phase and timestamp are set while the test still holds the pointer, because bind hands the
    // event over to its wrapper.
    plain->setEventPhase(2);
    plain->setTimeStamp(1000);
    bind("plain", WrapperTypes::Event, plain);
    bind("cancelable", WrapperTypes::Event, new ::Event("submit", false, true));
    bind("exception", WrapperTypes::EventException, new EventException(0, "UNSPECIFIED_EVENT_TYPE_ERR", "m"));
    // A list of length 3 whose items all read as null, inside the range and beyond it. Joining
    // turns null into an empty string, hence "3,,".
    bind("files", WrapperTypes::FileList, new FileList(3));
    // Rows build on each other: returnValue is false after preventDefault, then true and false
    // again through assignment. initEvent leaves the type and both flags as they were. Constants
    // ignore writes on the constructor and on the instance, so their sum stays 64 + 64 = 128.
    expectRows({
        {"[plain.type, plain.bubbles, plain.cancelable, plain.eventPhase].join()", "click,true,false,2"},
        {"plain.timeStamp instanceof Date && plain.timeStamp.getTime()", "1000"},
        {"(plain.preventDefault(), plain.returnValue)", "true"},
        {"(cancelable.preventDefault(), cancelable.returnValue)", "false"},
        {"(cancelable.returnValue = true, cancelable.returnValue)", "true"},
        {"(cancelable.returnValue = 0, cancelable.returnValue)", "false"},
        {"(plain.cancelBubble = 1, plain.cancelBubble)", "true"},
        {"(plain.initEvent('other', false, true), [plain.type, plain.bubbles, plain.cancelable].join())", "click,true,false"},
        {"plain.target", "null"},
        {"plain.srcElement", "null"},
        {"[Event.CLICK, plain.CLICK, Event.CHANGE, Event.CAPTURING_PHASE].join()", "64,64,32768,1"},
        {"(Event.CLICK = 1, plain.CLICK = 2, Event.CLICK + plain.CLICK)", "128"},
        {"String(exception)", ""},
        {"[exception.code, exception.name, exception.message].join()", "0,UNSPECIFIED_EVENT_TYPE_ERR,m"},
        {"EventException.UNSPECIFIED_EVENT_TYPE_ERR", "0"},
        {"[files.length, files.item(0), files.item(7)].join()", "3,,"},
        {"files.item(0)", "null"},
    });
    // Other log lines may be present, so the count picks out level 4 with this exact text.
    const auto unexpected = std::count_if(logs.begin(), logs.end(), [](const Log& log) {
        return log.level == 4 && log.text == u"======UNEXPECTED CALL: convertEventTargetToV8Object=======";
    });
    // Two matches, in line with the two rows that read target and srcElement.
    EXPECT_EQ(unexpected, 2);
}

// Calls the constructors from script, so the resulting objects have no native behind them. Every
// property and method must cope with that and answer without throwing.
TEST_F(BrowserObjectsTest, ConstructedObjectsWithoutNativesAnswerUndefined) {
    const char* constructors[] = {"Event", "EventException", "FileList", "MimeType", "MimeTypeArray", "Plugin", "PluginArray"};
    for (const char* name : constructors) {
        SCOPED_TRACE(name);
        // The script gathers own and prototype names in a set, reads each one and calls the
        // functions with 0, skipping the constructor. Calls are guarded and leave a "threw" entry.
        // The read itself is outside the guard, so a throwing getter ends the script, and the text
        // is searched for "<exception" as well.
        const std::string script = std::string("(() => { const x = new ") + name + "(); const seen = [];"
            " const keys = new Set([...Object.getOwnPropertyNames(x), ...Object.getOwnPropertyNames(Object.getPrototypeOf(x))]);"
            " for (const k of keys) { let v = x[k]; if (typeof v === 'function' && k !== 'constructor')"
            " { try { v = v.call(x, 0); } catch (e) { v = 'threw ' + e; } } seen.push(k + '=' + (typeof v === 'function' ? 'f' : String(v))); }"
            " for (const i of [0, 1, 2]) seen.push(i + '=' + x[i]);"
            " seen.push('name=' + x['Adobe Acrobat']);"
            " for (const k in x) seen.push('in:' + k);"
            " return seen.join(' '); })()";
        const std::string seen = run(script.c_str());
        EXPECT_EQ(seen.find("threw"), std::string::npos) << seen;
        EXPECT_EQ(seen.find("<exception"), std::string::npos) << seen;
        // The entries are pushed in this order and joined by spaces, so one search covers the
        // three indices and the named lookup together.
        EXPECT_NE(seen.find("0=undefined 1=undefined 2=undefined name=undefined"), std::string::npos) << seen;
    }
    // Not every answer is undefined: String of an exception is empty, and FileList.item and
    // enabledPlugin give null.
    expectRows({
        {"new Event().type", "undefined"},
        {"new Plugin().item(0)", "undefined"},
        {"new MimeTypeArray().length", "undefined"},
        {"String(new EventException())", ""},
        {"new FileList().item(0)", "null"},
        {"new MimeType().enabledPlugin", "null"},
    });
}

// Compares against counts taken before anything is bound, not against zero, so objects that
// already existed do not disturb the result.
TEST_F(BrowserObjectsTest, ListCopiesAreFreedWithTheirWrappers) {
    const int mimeTypesBefore = MimeType::liveCount();
    const int pluginsBefore = Plugin::liveCount();
    bindBrowserObjects();
    // Each indexed read makes a new plugin object, so the loop leaves a large number of wrappers
    // behind. Five plugins have six types between them, and 100000 / 5 = 20000 rounds times 6
    // gives 120000.
    EXPECT_EQ(run("(() => { let n = 0; for (let i = 0; i < 100000; ++i) n += navigator.plugins[i % 5].length; return n; })()"),
              "120000");
    EXPECT_EQ(run("navigator.mimeTypes.length"), "6");
    // A forced collection finishes the wrappers the loop left collected, then the clear frees the rest.
    fullGC();
    // Has to come before the counts are read: a native whose wrapper is still registered would
    // otherwise be counted as alive.
    removeAllDOMObjectsInCurrentThread();
    EXPECT_EQ(MimeType::liveCount(), mimeTypesBefore);
    EXPECT_EQ(Plugin::liveCount(), pluginsBefore);
}

}  // namespace
}  // namespace WebCore

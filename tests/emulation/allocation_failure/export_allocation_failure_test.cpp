// Every export called while each allocation of the calling thread fails (the platform layer's
// failure switch, which this program's operator new goes through): the export answers its failure
// code, or its usual answer where it needs no memory, and no exception leaves the library; called
// again with memory it answers as usual, and the library goes on. Each case runs in a process of
// its own. Then every road by which the engine calls the library, with an allocation of the
// emulation thread failing on it: the running script ends, and the page goes on.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "emulation/support/dlopen_library.h"
#include "emulation/support/host_library.h"
#include "emulation/support/library_goes_on.h"
#include "os/heap.h"

namespace {

using lumotest::HostLibrary;
using lumotest::Problems;
using lumotest::expectPageRuns;
using lumotest::hasReport;

const char16_t kPage[] =
    u"<body onbeforeeditfocus='return edit()'><blockquote>plain</blockquote>"
    u"<p id=a title='a title of some length' onload='go()'>a paragraph of text</p>"
    u"<script src='http://scripts.test/s.js'></script><script> var s = 1; </script>"
    u"<a id=l href='#x'>link</a><form id=f></form>"
    u"<object data='data:text/html;base64,PGI+YjwvYj4='></object></body>";

struct Scene {
    HostLibrary& host;
    LumoDocument* document = nullptr;
    LumoDocument* other = nullptr;
    LumoWorker* worker = nullptr;  // a page worker of the document, with a context
    LumoWorker* spare = nullptr;   // another one, for the clear and the release
    LumoWorker* idle = nullptr;    // one without a context
    LumoNode* root = nullptr;
    LumoNode* plain = nullptr;     // an element without attributes, of a long name
    LumoNode* titled = nullptr;    // a paragraph with attributes and text
    LumoScriptElement* sourced = nullptr;
    LumoScriptElement* inline_ = nullptr;
};

constexpr intptr_t kAsAfterwards = -99;  // the same answer with memory as without

struct FailingCall {
    const char* name;
    intptr_t (*call)(Scene&);
    intptr_t failing;     // the answer while allocations fail
    intptr_t afterwards;  // the answer of the same call with memory
    void (*prepare)(Scene&) = nullptr;
};

std::u16string text;
std::string narrow;
std::vector<int32_t> indexes;
std::vector<std::string> contents;
LumoLocalHandle localValue = nullptr;
LumoPersistentHandle persistentValue = nullptr;
const char kTagName[] = "failingtag";
const char kReferrer[] = "http://a-referrer-of-some-length.test/page";
const char kLongMarker[] = "_a_marker_name_longer_than_a_short_string_";
const char16_t kScript[] = u"alert('a script of some length that is copied before it runs')";

void visitNode(LumoNode*, void*) {}
void visitScript(LumoScriptElement*, void*) {}
void logSink(int, const char16_t*, const char*, int, intptr_t) {}
intptr_t given(const void* handle) { return handle ? 1 : 0; }

const FailingCall kCalls[] = {
    {"InitializeParser", [](Scene& s) -> intptr_t { return s.host.InitializeParser(); }, -8, 0,
     [](Scene& s) { s.host.FinalizeParser(); }},
    {"FinalizeParser", [](Scene& s) -> intptr_t { return s.host.FinalizeParser(); }, 0, 0},
    {"V8Initialize", [](Scene& s) -> intptr_t { return s.host.V8Initialize(), 0; }, 0, 0},
    {"V8Dispose", [](Scene& s) -> intptr_t { return s.host.V8Dispose(); }, 0, 0},
    {"SetParserOption",
     [](Scene& s) -> intptr_t { return s.host.SetParserOption(2, kTagName, sizeof kTagName - 1); }, -8, 0},
    {"CreateDocument",
     [](Scene& s) -> intptr_t { return given(s.host.CreateDocument(u"<p>new</p>", -1, "http://new.test/")); }, 0, 1},
    {"IncParseDocument",
     [](Scene& s) -> intptr_t { return s.host.IncParseDocument(u"<p>more</p>", -1, s.document); }, -8, 0},
    {"AppendDocument", [](Scene&) -> intptr_t { return LUMO_DL(AppendDocument)(); }, 0, 0},
    {"ReleaseDocument", [](Scene& s) -> intptr_t { return s.host.ReleaseDocument(s.other); }, 0, -1},
    {"SetReferrer", [](Scene& s) -> intptr_t { return LUMO_DL(SetReferrer)(s.document, kReferrer); }, 0, 0},
    {"GetRootNode", [](Scene& s) -> intptr_t { return given(s.host.GetRootNode(s.document)); }, 1, 1},
    {"GetNextNode", [](Scene& s) -> intptr_t { return given(s.host.GetNextNode(s.root, 2)); }, 0, 1},
    {"IterateTagList",
     [](Scene& s) -> intptr_t { return s.host.IterateTagList(s.document, "p", visitNode, nullptr); }, -8, 0},
    {"GetNodeName", [](Scene& s) -> intptr_t { return LUMO_DL(GetNodeName)(s.plain, &text); }, -8, 0},
    {"GetNodeAttr", [](Scene& s) -> intptr_t { return LUMO_DL(GetNodeAttr)(s.titled, "title", &text); }, -8, 0},
    {"GetNodeAttrCount", [](Scene& s) -> intptr_t { return LUMO_DL(GetNodeAttrCount)(s.plain); }, 0, 0},
    {"GetNodeContent", [](Scene& s) -> intptr_t { return LUMO_DL(GetNodeContent)(s.titled, &text); }, -8, 0},
    {"GetNodePosition", [](Scene& s) -> intptr_t { return LUMO_DL(GetNodePosition)(s.titled); }, kAsAfterwards,
     kAsAfterwards},
    {"GetNodeType", [](Scene& s) -> intptr_t { return LUMO_DL(GetNodeType)(s.titled); }, 1, 1},
    {"IsNodeInDocument", [](Scene& s) -> intptr_t { return LUMO_DL(IsNodeInDocument)(s.titled); }, -8, 1},
    {"IterateScriptElement",
     [](Scene& s) -> intptr_t { return s.host.IterateScriptElement(s.document, visitScript, nullptr); }, -8, 0},
    {"GetText", [](Scene& s) -> intptr_t { return LUMO_DL(GetText)(s.inline_, &text); }, -8, 0},
    {"OrignalInlineScript", [](Scene& s) -> intptr_t { return LUMO_DL(OrignalInlineScript)(s.inline_, &text); },
     -8, 0},
    {"GetSrc", [](Scene& s) -> intptr_t { return LUMO_DL(GetSrc)(s.sourced, &text); }, -8, 0},
    {"SetIsExecuted", [](Scene& s) -> intptr_t { return LUMO_DL(SetIsExecuted)(s.inline_, 1); }, 0, 0},
    {"IsExecuted", [](Scene& s) -> intptr_t { return LUMO_DL(IsExecuted)(s.inline_); }, 0, 0},
    {"GetOnloadScript", [](Scene& s) -> intptr_t { return LUMO_DL(GetOnloadScript)(s.document, &text); }, -8, 0},
    {"GetOnBeforeEditFocusScript",
     [](Scene& s) -> intptr_t { return LUMO_DL(GetOnBeforeEditFocusScript)(s.document, &text); }, -8, 0},
    {"GetLocationStdWStringURL",
     [](Scene& s) -> intptr_t { return LUMO_DL(GetLocationStdWStringURL)(s.document, &text); }, -8, 0},
    {"GetClickATagElementsIndex",
     [](Scene& s) -> intptr_t { return LUMO_DL(GetClickATagElementsIndex)(s.document, &indexes); }, -8, 0},
    {"GetSubmitFormTagElementsIndex",
     [](Scene& s) -> intptr_t { return LUMO_DL(GetSubmitFormTagElementsIndex)(s.document, &indexes); }, -8, 0},
    {"ExtractBase64Contents",
     [](Scene& s) -> intptr_t { return LUMO_DL(ExtractBase64Contents)(s.document, &contents); }, -8, 0},
    {"RegisterEvent",
     [](Scene& s) -> intptr_t { return s.host.RegisterEvent(1, reinterpret_cast<LumoEventCallback>(logSink), 0); },
     0, 0},
    {"UnregisterEvent", [](Scene&) -> intptr_t { return LUMO_DL(UnregisterEvent)(1); }, 0, 0},
    {"V8InitWorker", [](Scene& s) -> intptr_t { return given(s.host.worker(s.document, 0)); }, 0, 1},
    {"V8CreateContext", [](Scene& s) -> intptr_t { return s.host.V8CreateContext(s.idle); }, 0, 0},
    {"V8InstallGlobalHook",
     [](Scene& s) -> intptr_t { return s.host.V8InstallGlobalHook(kLongMarker, s.worker); }, 0, 1},
    {"V8EmulationScript", [](Scene& s) -> intptr_t { return s.host.V8EmulationScript(s.worker, kScript, 10000); }, 0,
     0},
    {"V8ClearContext", [](Scene& s) -> intptr_t { return s.host.V8ClearContext(s.spare); }, 0, 0},
    {"V8ReleaseWorker", [](Scene& s) -> intptr_t { return s.host.V8ReleaseWorker(s.spare); }, 0, -1},
    {"V8GetCurrentJSWorkerHandle", [](Scene& s) -> intptr_t { return given(s.host.V8GetCurrentJSWorkerHandle()); },
     1, 1},
    {"V8TerminateExecution", [](Scene& s) -> intptr_t { return s.host.V8TerminateExecution(), 0; }, 0, 0},
    {"V8GetBehaviorRootHandle", [](Scene& s) -> intptr_t { return given(s.host.V8GetBehaviorRootHandle()); },
     kAsAfterwards, kAsAfterwards},
    // The exports for the emulation thread do nothing on the host's.
    {"V8IsExecutionTerminating", [](Scene& s) -> intptr_t { return s.host.V8IsExecutionTerminating(); }, 0, 0},
    {"V8IdleNotification", [](Scene& s) -> intptr_t { return s.host.V8IdleNotification(); }, 1, 1},
    {"V8CleanHeap", [](Scene& s) -> intptr_t { return s.host.V8CleanHeap(), 0; }, 0, 0},
    {"V8AdjustAmountOfExternalAllocatedMemory",
     [](Scene& s) -> intptr_t { return s.host.V8AdjustAmountOfExternalAllocatedMemory(4096); }, 0, 0},
    {"V8IgnoreOutOfMemoryException", [](Scene&) -> intptr_t { return LUMO_DL(V8IgnoreOutOfMemoryException)(), 0; },
     0, 0},
    {"V8GetFucntionTemplate",
     [](Scene& s) -> intptr_t {
         s.host.V8GetFucntionTemplate("Failing", &persistentValue, nullptr);
         return given(persistentValue);
     },
     0, 0},
    {"V8ConfigureTemplate",
     [](Scene& s) -> intptr_t {
         return s.host.V8ConfigureTemplate(&persistentValue, 1, nullptr, nullptr, nullptr, nullptr, &persistentValue),
                0;
     },
     0, 0},
    {"V8NewPersistentFromObj",
     [](Scene& s) -> intptr_t { return s.host.V8NewPersistentFromObj(localValue, nullptr, &persistentValue), 0; }, 0,
     0},
    {"V8NewPersistent",
     [](Scene& s) -> intptr_t { return s.host.V8NewPersistent(localValue, nullptr, &persistentValue), 0; }, 0, 0},
    {"V8HasRealNamedProperty",
     [](Scene& s) -> intptr_t { return s.host.V8HasRealNamedProperty(nullptr, localValue); }, 0, 0},
    {"V8SetHolder", [](Scene& s) -> intptr_t { return s.host.V8SetHolder(nullptr, localValue, &localValue); }, 0, 0},
    {"V8ThrowException", [](Scene& s) -> intptr_t { return s.host.V8ThrowException("thrown"), 0; }, 0, 0},
    {"V8IsObject", [](Scene& s) -> intptr_t { return s.host.V8IsObject(&localValue); }, 0, 0},
    {"V8IsFunction", [](Scene& s) -> intptr_t { return s.host.V8IsFunction(&localValue); }, 0, 0},
    {"V8IsBoolean", [](Scene& s) -> intptr_t { return s.host.V8IsBoolean(&localValue); }, 0, 0},
    {"V8IsDate", [](Scene& s) -> intptr_t { return s.host.V8IsDate(&localValue); }, 0, 0},
    {"V8IsString", [](Scene& s) -> intptr_t { return s.host.V8IsString(&localValue); }, 0, 0},
    {"V8IsNumber", [](Scene& s) -> intptr_t { return s.host.V8IsNumber(&localValue); }, 0, 0},
    {"V8ObjectToString", [](Scene& s) -> intptr_t { return s.host.V8ObjectToString(localValue, &narrow); }, -14, -14},
    {"NewV8String", [](Scene& s) -> intptr_t { return s.host.NewV8String(&localValue, "text"), 0; }, 0, 0},
    {"V8CloseString", [](Scene& s) -> intptr_t { return s.host.V8CloseString(&localValue, localValue), 0; }, 0, 0},
    {"V8IsCallingContextEmpty", [](Scene& s) -> intptr_t { return s.host.V8IsCallingContextEmpty(); }, 1, 1},
    {"V8True", [](Scene& s) -> intptr_t { return s.host.V8True(&localValue), 0; }, 0, 0},
    {"V8Null", [](Scene& s) -> intptr_t { return s.host.V8Null(&localValue), 0; }, 0, 0},
    {"V8SetValueOfFunCallback",
     [](Scene& s) -> intptr_t { return s.host.V8SetValueOfFunCallback(nullptr, &localValue), 0; }, 0, 0},
    {"V8SetToStringFunCallback",
     [](Scene& s) -> intptr_t { return s.host.V8SetToStringFunCallback(nullptr, &localValue), 0; }, 0, 0},
};

template <typename Handle>
void keep(Handle* handle, void* user) {
    auto** kept = static_cast<Handle**>(user);
    if (!kept[0])
        kept[0] = handle;
    else if (!kept[1])
        kept[1] = handle;
}

void runCase(const FailingCall& row, HostLibrary& host, Problems& problems) {
    alarm(60);  // a hang ends the process
    host.V8Initialize();
    host.InitializeParser();
    Scene s{host};
    s.document = host.page(kPage);
    s.other = host.page(u"<p>other</p>");
    s.worker = host.worker(s.document, 0);
    s.spare = host.worker(s.document, 0);
    s.idle = host.worker(s.document, 0);
    problems.expectEq(host.V8CreateContext(s.worker), 0, "V8CreateContext");
    problems.expectEq(host.V8CreateContext(s.spare), 0, "V8CreateContext of the spare worker");
    host.V8EmulationScript(s.worker,
                           u"document.getElementById('l').click(); document.getElementById('f').submit();"
                           u" location.replace('http://a-location-of-some-length.test/page')",
                           10000);
    s.root = host.GetRootNode(s.document);
    LumoNode* elements[2] = {nullptr, nullptr};
    host.IterateTagList(s.document, "blockquote", keep<LumoNode>, elements);
    host.IterateTagList(s.document, "p", keep<LumoNode>, elements);
    s.plain = elements[0];
    s.titled = elements[1];
    LumoScriptElement* scripts[2] = {nullptr, nullptr};
    host.IterateScriptElement(s.document, keep<LumoScriptElement>, scripts);
    s.sourced = scripts[0];
    s.inline_ = scripts[1];
    if (row.prepare)
        row.prepare(s);

    OS::setHeapFailureOnThisThread(0);
    const intptr_t failing = row.call(s);
    OS::setHeapFailureOnThisThread(-1);
    const intptr_t afterwards = row.call(s);

    problems.expectEq(failing, row.failing == kAsAfterwards ? afterwards : row.failing, "the answer without memory");
    if (row.afterwards != kAsAfterwards)
        problems.expectEq(afterwards, row.afterwards, "the answer with memory");

    lumotest::expectTheLibraryGoesOn(host, problems);
}

void PrintTo(const FailingCall& call, std::ostream* out) { *out << call.name; }

class ExportWithoutMemory : public ::testing::TestWithParam<FailingCall> {};

TEST_P(ExportWithoutMemory, AnswersItsFailureAndTheHostGoesOn) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) { runCase(GetParam(), host, problems); });
}

INSTANTIATE_TEST_SUITE_P(EveryExport, ExportWithoutMemory, ::testing::ValuesIn(kCalls),
                         [](const ::testing::TestParamInfo<FailingCall>& info) { return info.param.name; });

// Each allocation in turn: the call fails at its first allocation, then at its second, and so on
// until it needs no more than it is given; every failing call answers the failure code, and the
// library stays whole (ASan) and usable.
struct SweptCall {
    const char* name;
    intptr_t (*call)(Scene&);
    intptr_t failing;
    intptr_t usual;
};

const SweptCall kSweptCalls[] = {
    {"CreateDocument", [](Scene& s) -> intptr_t { return given(s.host.CreateDocument(kPage, -1, "http://sweep.test/")); },
     0, 1},
    {"IncParseDocument", [](Scene& s) -> intptr_t { return s.host.IncParseDocument(kPage, -1, s.document); }, -8, 0},
    {"GetNextNode",
     [](Scene& s) -> intptr_t {
         LumoNode* node = s.root;
         for (int i = 0; node && i < 1000; ++i)
             node = s.host.GetNextNode(node, 2);
         return node ? 0 : 1;
     },
     0, 1},
    {"IterateTagList",
     [](Scene& s) -> intptr_t { return s.host.IterateTagList(s.other, "*", visitNode, nullptr); }, -8, 0},
    {"V8InitWorker", [](Scene& s) -> intptr_t { return given(s.host.worker(s.document, 0)); }, 0, 1},
    {"V8EmulationScript", [](Scene& s) -> intptr_t { return s.host.V8EmulationScript(s.worker, kScript, 10000); }, 0,
     0},
};

void PrintTo(const SweptCall& call, std::ostream* out) { *out << call.name; }

class ExportAtEachAllocation : public ::testing::TestWithParam<SweptCall> {};

TEST_P(ExportAtEachAllocation, AnswersItsFailureAndTheHostGoesOn) {
    const SweptCall& row = GetParam();
    lumotest::expectInHostProcess([&row](HostLibrary& host, Problems& problems) {
        alarm(600);  // a hang ends the process
        host.V8Initialize();
        host.InitializeParser();
        Scene s{host};
        s.document = host.page(kPage);
        s.other = host.page(kPage);
        s.worker = host.worker(s.document, 0);
        problems.expectEq(host.V8CreateContext(s.worker), 0, "V8CreateContext");
        s.root = host.GetRootNode(s.document);
        int failures = 0;
        for (int skip = 0;; ++skip) {
            OS::setHeapFailureOnThisThread(skip, false);
            const intptr_t answer = row.call(s);
            const bool failed = !OS::heapFailureArmedOnThisThread();
            OS::setHeapFailureOnThisThread(-1);
            if (!failed) {
                problems.expectEq(answer, row.usual, "the answer once no allocation fails");
                break;
            }
            ++failures;
            if (answer != row.failing && answer != row.usual)
                problems.expectEq(answer, row.failing, "the answer at allocation " + std::to_string(skip));
        }
        problems.expect(failures > 0, "the call allocates");
        std::cerr << row.name << ": " << failures << " allocations failed in turn\n";
        expectPageRuns(host, problems, "goes on");
        problems.expectEq(host.FinalizeParser(), 0, "FinalizeParser afterwards");
    });
}

INSTANTIATE_TEST_SUITE_P(SomeExports, ExportAtEachAllocation, ::testing::ValuesIn(kSweptCalls),
                         [](const ::testing::TestParamInfo<SweptCall>& info) { return info.param.name; });

// One road by which the engine calls the library back. The script `setup` runs first, on its own;
// then a script makes the arming call (a report whose host callback sets the emulation thread's
// failure switch) and goes down `road`, then reports "after". The switch fails one allocation, the
// first after the arming and then each later one in turn in later runs, until one fails on the road
// itself through the callback guard: the engine's own allocations retry a failed one, and some
// library work gives a degraded answer instead, so the road's first allocation is not always the
// one that reaches the guard.
struct CallbackRoad {
    const char* name;
    int mode;  // 0: a page worker; 1: a worker without a document
    const char16_t* setup;
    const char16_t* road;
    // Every allocation of the road in turn, each failing in its own run, not only up to the first
    // that ends the script; after each the document is read by a script and walked by the host.
    bool sweep = false;
};

const char16_t kRoadPage[] =
    u"<body><p id=a title='a title' class='c d'>some <b>text</b> of the paragraph</p>"
    u"<b id=b onclick='var clicked = \"by the attribute\"'>bold</b><p>another</p>"
    u"<form id=f><input name=i value=v></form></body>";

const CallbackRoad kCallbackRoads[] = {
    {"Getter", 0, u"var a = document.getElementById('a');", u"a.innerHTML"},
    {"Setter", 0, u"var a = document.getElementById('a');", u"a.innerHTML = '<i>made</i> by the setter'"},
    {"Method", 0, u"var a = document.getElementById('a');", u"a.cloneNode(true)"},
    {"MethodOfTheWindow", 0, u"", u"setInterval(function () { var t = 'every time'; }, 1000)"},
    {"WindowShadowRow", 0, u"", u"window.screen"},
    {"NamedHandler", 0, u"var d = document;", u"d.aNameNoElementHas"},
    {"IndexedHandler", 0, u"var L = document.getElementsByTagName('p'); L.length;", u"L[1]"},
    {"Constructor", 0, u"", u"new Image()"},
    {"CallAsFunction", 0, u"var all = document.all;", u"all('a')"},
    {"AccessCheckedObject", 0, u"var l = location;", u"l.href"},
    {"WrittenFunction", 0, u"var w = document.write;", u"w.call(document, '<p>written</p>')"},
    {"HookReceiver", 0, u"", u"logSingleString('a text of some length for the receiver')"},
    {"ActiveXConstructor", 0, u"", u"new ActiveXObject('Some.Control')"},
    {"ActiveXCallback", 0, u"var x = new ActiveXObject('Some.Control');", u"x.SomeMethod('an argument')"},
    {"EventListener", 0,
     u"var a = document.getElementById('a'); a.addEventListener('click', function (e) { a.title = 'clicked'; });",
     u"a.click()"},
    {"LazyEventListener", 0, u"var b = document.getElementById('b');", u"b.click()"},
    {"TimerCode", 0, u"", u"setTimeout(\"var timed = 'the code of a timer'\", 0)"},
    {"ReportFunction", 1, u"", u"kova_report('reported', 'a text of some length')"},
    {"FakeNodeModuleFunction", 1, u"var fs = require('fs');", u"fs.join('a/path/of/some/length', 'file')"},
};

// The changes of the document that script calls make, where an allocation failing half way must
// leave a document the rest of the page, the host's walk and ReleaseDocument can use.
const CallbackRoad kDocumentChanges[] = {
    {"AppendChild", 0, u"var k = 0;",
     u"var e = document.createElement('div'); e.id = 'n' + (k++); e.setAttribute('name', 'n'); "
     u"document.body.appendChild(e)",
     true},
    {"InsertBefore", 0, u"var k = 0; var a = document.getElementById('a');",
     u"var e = document.createElement('span'); e.id = 's' + (k++); a.insertBefore(e, a.firstChild)", true},
    {"ReplaceChild", 0, u"var k = 0; var a = document.getElementById('a');",
     u"var e = document.createElement('em'); e.id = 'r' + (k++); a.replaceChild(e, a.firstChild)", true},
    {"RemoveChild", 0, u"var a = document.getElementById('a');",
     u"var c = document.createElement('i'); c.id = 'x'; a.appendChild(c); a.removeChild(c); "
     u"document.getElementById('x')",
     true},
    {"FragmentAppend", 0, u"var k = 0;",
     u"var f = document.createDocumentFragment(); for (var i = 0; i < 4; i++) { var e = "
     u"document.createElement('p'); e.id = 'f' + (k++); f.appendChild(e); } document.body.appendChild(f)",
     true},
    {"DeepClone", 0, u"var a = document.getElementById('a');", u"document.body.appendChild(a.cloneNode(true))", true},
    {"SetAttribute", 0, u"var a = document.getElementById('a'); var k = 0;",
     u"a.setAttribute('id', 'a' + (k++)); a.setAttribute('data-x' + k, 'v'); a.className = 'c' + k; "
     u"a.setAttribute('id', 'a')",
     true},
    {"RemoveAttribute", 0, u"var a = document.getElementById('a');",
     u"a.setAttribute('name', 'nm'); a.removeAttribute('name'); a.removeAttribute('title'); a.title = 't'", true},
    {"InnerHTML", 0, u"var a = document.getElementById('a');",
     u"a.innerHTML = '<b id=ib>made</b><i name=in>by</i> the <u>setter</u>'", true},
    {"TextContent", 0, u"var a = document.getElementById('a');",
     u"a.textContent = 'a text of some length'; a.appendChild(document.createElement('b'))", true},
    {"Normalize", 0, u"var a = document.getElementById('a');",
     u"a.appendChild(document.createTextNode('one')); a.appendChild(document.createTextNode('two')); a.normalize()",
     true},
    {"NodeLists", 0, u"var L = document.getElementsByTagName('b'); var C = document.body.childNodes;",
     u"L.length; C.length; document.body.appendChild(document.createElement('b')); L.length; L[L.length - 1]; "
     u"C[C.length - 1]",
     true},
    {"DocumentWrite", 0, u"", u"document.write('<p id=w>written <b>text</b></p>')", true},
    // Deeper than the notifications recurse: the deepest wait in a list that the outermost pass
    // makes, and an allocation of that list may fail half way through a pass.
    {"DeepSubtreeMoved", 0,
     u"var deep = document.createElement('div'), d = deep; for (var i = 0; i < 400; i++) { var c = "
     u"document.createElement('div'); d.appendChild(c); d = c; } var ph = document.createElement('i'); "
     u"document.body.appendChild(ph);",
     u"var b = document.body; if (deep.parentNode) b.replaceChild(ph, deep); if (!ph.parentNode) "
     u"b.appendChild(ph); b.replaceChild(deep, ph); b.replaceChild(ph, deep); b.replaceChild(deep, ph); "
     u"b.replaceChild(ph, deep)",
     true},
};

void PrintTo(const CallbackRoad& road, std::ostream* out) { *out << road.name; }

std::u16string u16(const char* text) { return std::u16string(text, text + std::strlen(text)); }

// The report that a script makes in its worker's mode, and the host's record of it.
std::u16string reportCall(int mode, const char* name) {
    return mode == 0 ? u"alert('" + u16(name) + u"')" : u"kova_report('" + u16(name) + u"', 'x')";
}
std::string reportRecord(int mode, const char* name) {
    return mode == 0 ? std::string("alert|") + name : std::string(name) + "|x";
}

// Every node of the document in order, each with its name and attributes read.
int walkedNodes(HostLibrary& host, LumoDocument* document) {
    int walked = 0;
    std::u16string name;
    for (LumoNode* node = host.GetRootNode(document); node && walked < 10000; node = host.GetNextNode(node, 2)) {
        LUMO_DL(GetNodeName)(node, &name);
        LUMO_DL(GetNodeAttrCount)(node);
        ++walked;
    }
    return walked;
}

class CallbackRoadWithoutMemory : public ::testing::TestWithParam<CallbackRoad> {};

std::atomic<int> armedSkip{-1};  // the allocations the next arming lets pass; -1: none armed
std::atomic<bool> armed{false};   // between the arming report and the next report
std::atomic<bool> unused{false};  // the next report found the switch still waiting: nothing failed

// The host's report callback, on the emulation thread: the arming report sets the switch, the next
// one (the road's "after", or the next script's first) notes whether it is still set and clears it.
void armOrCheck() {
    if (armed.exchange(false)) {
        unused = OS::heapFailureArmedOnThisThread();
        OS::setHeapFailureOnThisThread(-1);
    }
    const int skip = armedSkip.exchange(-1);
    if (skip < 0)
        return;
    unused = false;
    armed = true;
    OS::setHeapFailureOnThisThread(skip, false);
}

constexpr const char* kFailedLine = "out of memory: an allocation failed, terminate the running script.";

int countLogs(HostLibrary& host, const std::string& text) {
    int count = 0;
    for (const std::string& line : host.logs())
        count += line.find(text) != std::string::npos;
    return count;
}

int countReports(HostLibrary& host, const std::string& row) {
    int count = 0;
    for (const std::string& each : host.reports())
        count += each == row;
    return count;
}

TEST_P(CallbackRoadWithoutMemory, EndsTheScriptAndThePageGoesOn) {
    const CallbackRoad& road = GetParam();
    lumotest::expectInHostProcess([&road](HostLibrary& host, Problems& problems) {
        alarm(120);  // a hang ends the process
        host.V8Initialize();
        host.InitializeParser();
        LumoDocument* document = host.page(kRoadPage);
        const int nodesBefore = walkedNodes(host, document);
        LumoWorker* worker = host.worker(road.mode == 0 ? document : nullptr, road.mode);
        problems.expectEq(host.V8CreateContext(worker), 0, "V8CreateContext");
        host.V8EmulationScript(worker, (std::u16string(road.setup) + u";" + reportCall(road.mode, "set")).c_str(),
                               10000);
        problems.expect(hasReport(host, reportRecord(road.mode, "set")), "the setup runs");
        host.callOnReport(road.mode == 0 ? "alert" : "arm", armOrCheck);
        const std::u16string script = reportCall(road.mode, "arm") + u"; var done = 0; " + road.road +
                                      u"; done = 1; " + reportCall(road.mode, "after");
        bool failedOnTheRoad = false;
        int swept = 0;
        for (int skip = 0; skip < (road.sweep ? 2000 : 64); ++skip, ++swept) {
            const int linesBefore = countLogs(host, kFailedLine);
            armedSkip = skip;
            problems.expectEq(host.V8EmulationScript(worker, script.c_str(), 10000), 0, "the run's answer");
            armedSkip = -1;
            const bool failed = countLogs(host, kFailedLine) > linesBefore;
            const std::string doneRow = road.mode == 0 ? "alert|1" : "done|1";
            const int doneBefore = countReports(host, doneRow);
            host.V8EmulationScript(worker, (reportCall(road.mode, "done") + u"; " +
                                            (road.mode == 0 ? u"alert(done)" : u"kova_report('done', '' + done)"))
                                               .c_str(),
                                   10000);
            const bool roadDone = countReports(host, doneRow) > doneBefore;
            if (road.sweep) {
                const int readsBefore = countReports(host, "alert|read");
                host.V8EmulationScript(worker,
                                       u"document.getElementsByTagName('*').length; document.body.innerHTML.length; "
                                       u"document.getElementById('a'); document.getElementsByName('n').length; "
                                       u"alert('read')",
                                       10000);
                if (countReports(host, "alert|read") == readsBefore)
                    problems.expect(false, "the document is read after allocation " + std::to_string(skip));
                walkedNodes(host, document);
            }
            if (failed && !roadDone) {
                failedOnTheRoad = true;
                if (!road.sweep)
                    break;
                continue;
            }
            if (unused || (failed && roadDone))
                break;  // no failure left on the road: its allocations are all through
            if (skip == (road.sweep ? 1999 : 63))
                problems.expect(false, "the road's allocations are swept within the bound");
        }
        host.callOnReport("", nullptr);
        problems.expect(failedOnTheRoad, "an allocation of the road fails and ends the script");
        problems.expect(!road.sweep || swept >= 2, "the road allocates");
        host.V8EmulationScript(worker, reportCall(road.mode, "next").c_str(), 10000);
        problems.expect(hasReport(host, reportRecord(road.mode, "next")), "the worker's next script runs");
        problems.expect(walkedNodes(host, document) >= (road.sweep ? 1 : nodesBefore), "the document is walked");
        problems.expectEq(host.IterateTagList(document, "*", visitNode, nullptr), 0, "IterateTagList of the document");
        problems.expectEq(host.V8ReleaseWorker(worker), 0, "V8ReleaseWorker");
        problems.expectEq(host.ReleaseDocument(document), 0, "ReleaseDocument");
        lumotest::expectTheLibraryGoesOn(host, problems);
    });
}

INSTANTIATE_TEST_SUITE_P(EveryKind, CallbackRoadWithoutMemory, ::testing::ValuesIn(kCallbackRoads),
                         [](const ::testing::TestParamInfo<CallbackRoad>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(DocumentChanges, CallbackRoadWithoutMemory, ::testing::ValuesIn(kDocumentChanges),
                         [](const ::testing::TestParamInfo<CallbackRoad>& info) { return info.param.name; });

// An allocation of the emulation thread that fails while it builds a page worker ends that request
// there: the worker is handed out but never usable, and the thread serves the next ones.
TEST(RequestWithoutMemory, LeavesTheWorkerNotReadyAndTheThreadServing) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        alarm(60);  // a hang ends the process
        host.V8Initialize();
        host.InitializeParser();
        LumoDocument* document = host.page(kPage);
        problems.expectEq(host.V8CreateContext(host.worker(document, 0)), 0, "a first worker's V8CreateContext");
        host.callOnLog("Init worker for HTML", [] { OS::setHeapFailureOnThisThread(0, false); });
        LumoWorker* failed = host.worker(document, 0);
        problems.expect(failed != nullptr, "the worker is handed out");
        problems.expect(host.hasLog("out of memory serving Event: EVENT_INIT_WORKER"), "the request's line");
        problems.expectEq(host.V8CreateContext(failed), -14, "its V8CreateContext");
        problems.expectEq(host.V8ReleaseWorker(failed), 0, "its V8ReleaseWorker");
        expectPageRuns(host, problems, "goes on");
        problems.expectEq(host.FinalizeParser(), 0, "FinalizeParser afterwards");
    });
}

}  // namespace

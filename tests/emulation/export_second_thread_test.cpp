// Every export called from a second host thread while a script of a page worker runs (and changes
// the page's tree) on behalf of the first: the exports that would race with the run are refused
// at once with their "not held" or "not ready" answer and a line; those that take the export lock
// wait for the run to end and then act; those for any thread answer, and those for the emulation
// thread do nothing. The run and the library go on. Each case runs in a process of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>

#include "emulation/support/dlopen_library.h"
#include "emulation/support/host_library.h"
#include "emulation/support/library_goes_on.h"

namespace {

using lumotest::HostLibrary;
using lumotest::Problems;
using namespace std::chrono_literals;

// A run that changes the tree until it is terminated, reporting every 64 rounds.
const char16_t kChangingRun[] =
    u"var i = 0; for (;;) { var p = document.createElement('p'); p.setAttribute('id', 'n' + i);"
    u" document.body.appendChild(p); document.getElementById('a').setAttribute('title', 't' + i);"
    u" document.body.removeChild(p); if (!(i++ & 63)) alert('round'); }";

// All handles are taken before the run starts, because the exports that give them are refused
// while it goes on. other and idle let a waiting call act on something the run does not use.
struct Scene {
    HostLibrary& host;
    LumoDocument* document = nullptr;
    LumoDocument* other = nullptr;
    LumoWorker* worker = nullptr;  // runs the script
    LumoWorker* idle = nullptr;    // a worker of the other document, without a context
    LumoNode* root = nullptr;
    LumoNode* paragraph = nullptr;
    LumoScriptElement* script = nullptr;
};

// Selects the check in runCase: refused must come back while the run goes on, waits must come back
// only after it has ended, and answers must come back without either a refusal line or a wait
// being asked for.
enum class Expect { refused, waits, answers };

struct SecondThreadCall {
    const char* name;
    Expect expect;
    intptr_t (*call)(Scene&);
    intptr_t answer;  // for a handle: 1 when one is given
};

void nodeVisit(LumoNode*, void*) {}
void scriptVisit(LumoScriptElement*, void*) {}
void logSink(int, const char16_t*, const char*, int, intptr_t) {}

std::u16string text;
std::string narrow;
std::vector<int32_t> indexes;
std::vector<std::string> contents;
// These two are empty handles for the exports meant for the emulation thread. Those calls are
// expected to do nothing on this thread, so no real value is needed.
LumoLocalHandle localValue = nullptr;
LumoPersistentHandle persistentValue = nullptr;
const int kParseMode = 0;

intptr_t given(const void* handle) { return handle ? 1 : 0; }

// An export that returns nothing is followed by ", 0", so its answer proves nothing and the
// refusal line that runCase looks for is the real check. Where a count is returned, 0 is telling:
// the paragraph has the two attributes id and title, so GetNodeAttrCount would otherwise not give
// 0.
const SecondThreadCall kHostCalls[] = {
    {"V8Initialize", Expect::refused, [](Scene& s) -> intptr_t { return s.host.V8Initialize(), 0; }, 0},
    {"V8Dispose", Expect::refused, [](Scene& s) -> intptr_t { return s.host.V8Dispose(); }, 0},
    {"SetParserOption", Expect::refused,
     [](Scene& s) -> intptr_t { return s.host.SetParserOption(1, &kParseMode, sizeof kParseMode); }, -14},
    {"CreateDocument", Expect::refused,
     [](Scene& s) -> intptr_t { return given(s.host.page(u"<body><p id=x>another</p></body>")); }, 0},
    {"IncParseDocument", Expect::refused,
     [](Scene& s) -> intptr_t { return s.host.IncParseDocument(u"<p>more</p>", -1, s.document); }, -1},
    {"AppendDocument", Expect::refused, [](Scene&) -> intptr_t { return LUMO_DL(AppendDocument)(); }, -14},
    {"SetReferrer", Expect::refused,
     [](Scene& s) -> intptr_t { return LUMO_DL(SetReferrer)(s.document, "http://referrer.test/"); }, -1},
    {"GetRootNode", Expect::refused, [](Scene& s) -> intptr_t { return given(s.host.GetRootNode(s.document)); }, 0},
    {"GetNextNode", Expect::refused, [](Scene& s) -> intptr_t { return given(s.host.GetNextNode(s.root, 2)); }, 0},
    {"IterateTagList", Expect::refused,
     [](Scene& s) -> intptr_t { return s.host.IterateTagList(s.document, "p", nodeVisit, nullptr); }, -1},
    {"GetNodeName", Expect::refused, [](Scene& s) -> intptr_t { return LUMO_DL(GetNodeName)(s.paragraph, &text); },
     -1},
    {"GetNodeAttr", Expect::refused,
     [](Scene& s) -> intptr_t { return LUMO_DL(GetNodeAttr)(s.paragraph, "title", &text); }, -1},
    {"GetNodeAttrCount", Expect::refused,
     [](Scene& s) -> intptr_t { return LUMO_DL(GetNodeAttrCount)(s.paragraph); }, 0},
    {"GetNodeContent", Expect::refused,
     [](Scene& s) -> intptr_t { return LUMO_DL(GetNodeContent)(s.paragraph, &text); }, -1},
    {"GetNodePosition", Expect::refused,
     [](Scene& s) -> intptr_t { return LUMO_DL(GetNodePosition)(s.paragraph); }, -2},
    {"GetNodeType", Expect::refused, [](Scene& s) -> intptr_t { return LUMO_DL(GetNodeType)(s.paragraph); }, -1},
    {"IsNodeInDocument", Expect::refused,
     [](Scene& s) -> intptr_t { return LUMO_DL(IsNodeInDocument)(s.paragraph); }, -1},
    {"IterateScriptElement", Expect::refused,
     [](Scene& s) -> intptr_t { return s.host.IterateScriptElement(s.document, scriptVisit, nullptr); }, -1},
    {"GetText", Expect::refused, [](Scene& s) -> intptr_t { return LUMO_DL(GetText)(s.script, &text); }, -1},
    {"OrignalInlineScript", Expect::refused,
     [](Scene& s) -> intptr_t { return LUMO_DL(OrignalInlineScript)(s.script, &text); }, -1},
    {"GetSrc", Expect::refused, [](Scene& s) -> intptr_t { return LUMO_DL(GetSrc)(s.script, &text); }, -1},
    {"SetIsExecuted", Expect::refused, [](Scene& s) -> intptr_t { return LUMO_DL(SetIsExecuted)(s.script, 1); },
     -1},
    {"IsExecuted", Expect::refused, [](Scene& s) -> intptr_t { return LUMO_DL(IsExecuted)(s.script); }, 0},
    {"GetOnloadScript", Expect::refused,
     [](Scene& s) -> intptr_t { return LUMO_DL(GetOnloadScript)(s.document, &text); }, -1},
    {"GetOnBeforeEditFocusScript", Expect::refused,
     [](Scene& s) -> intptr_t { return LUMO_DL(GetOnBeforeEditFocusScript)(s.document, &text); }, -1},
    {"GetLocationStdWStringURL", Expect::refused,
     [](Scene& s) -> intptr_t { return LUMO_DL(GetLocationStdWStringURL)(s.document, &text); }, -1},
    {"GetClickATagElementsIndex", Expect::refused,
     [](Scene& s) -> intptr_t { return LUMO_DL(GetClickATagElementsIndex)(s.document, &indexes); }, -1},
    {"GetSubmitFormTagElementsIndex", Expect::refused,
     [](Scene& s) -> intptr_t { return LUMO_DL(GetSubmitFormTagElementsIndex)(s.document, &indexes); }, -1},
    {"ExtractBase64Contents", Expect::refused,
     [](Scene& s) -> intptr_t { return LUMO_DL(ExtractBase64Contents)(s.document, &contents); }, -1},
    {"RegisterEvent", Expect::refused,
     [](Scene& s) -> intptr_t {
         return s.host.RegisterEvent(1, reinterpret_cast<LumoEventCallback>(logSink), 0);
     },
     -14},
    {"UnregisterEvent", Expect::refused, [](Scene&) -> intptr_t { return LUMO_DL(UnregisterEvent)(1); }, -14},
};

// The answers are those of a call that did its work, not of a refusal. The rows that create a
// context or release a worker use s.idle, which the run does not touch; V8EmulationScript and
// V8ClearContext use the run's own worker, which is free again once the run has ended.
const SecondThreadCall kWaitingCalls[] = {
    {"InitializeParser", Expect::waits, [](Scene& s) -> intptr_t { return s.host.InitializeParser(); }, 0},
    {"FinalizeParser", Expect::waits, [](Scene& s) -> intptr_t { return s.host.FinalizeParser(); }, 0},
    {"ReleaseDocument", Expect::waits, [](Scene& s) -> intptr_t { return s.host.ReleaseDocument(s.other); }, 0},
    {"V8InitWorker", Expect::waits, [](Scene& s) -> intptr_t { return given(s.host.worker(s.other, 0)); }, 1},
    {"V8CreateContext", Expect::waits, [](Scene& s) -> intptr_t { return s.host.V8CreateContext(s.idle); }, 0},
    {"V8InstallGlobalHook", Expect::waits,
     [](Scene& s) -> intptr_t { return s.host.V8InstallGlobalHook("_second_", s.worker); }, 1},
    {"V8EmulationScript", Expect::waits,
     [](Scene& s) -> intptr_t { return s.host.V8EmulationScript(s.worker, u"alert('second')", 10000); }, 0},
    {"V8ClearContext", Expect::waits, [](Scene& s) -> intptr_t { return s.host.V8ClearContext(s.worker); }, 0},
    {"V8ReleaseWorker", Expect::waits, [](Scene& s) -> intptr_t { return s.host.V8ReleaseWorker(s.idle); }, 0},
};

// The run is still going when these are called, so the current worker is s.worker, a behaviour
// root exists, and nothing is terminating yet. The rows that would make or inspect a script value
// expect the empty answer, as this is not the emulation thread.
const SecondThreadCall kAnyThreadCalls[] = {
    {"V8GetCurrentJSWorkerHandle", Expect::answers,
     [](Scene& s) -> intptr_t { return s.host.V8GetCurrentJSWorkerHandle() == s.worker; }, 1},
    {"V8GetBehaviorRootHandle", Expect::answers,
     [](Scene& s) -> intptr_t { return given(s.host.V8GetBehaviorRootHandle()); }, 1},
    {"V8TerminateExecution", Expect::answers, [](Scene& s) -> intptr_t { return s.host.V8TerminateExecution(), 0; },
     0},
    {"V8IsExecutionTerminating", Expect::answers,
     [](Scene& s) -> intptr_t { return s.host.V8IsExecutionTerminating(); }, 0},
    {"V8IdleNotification", Expect::answers, [](Scene& s) -> intptr_t { return s.host.V8IdleNotification(); }, 1},
    {"V8CleanHeap", Expect::answers, [](Scene& s) -> intptr_t { return s.host.V8CleanHeap(), 0; }, 0},
    {"V8AdjustAmountOfExternalAllocatedMemory", Expect::answers,
     [](Scene& s) -> intptr_t { return s.host.V8AdjustAmountOfExternalAllocatedMemory(1 << 20); }, 0},
    {"V8IgnoreOutOfMemoryException", Expect::answers,
     [](Scene&) -> intptr_t { return LUMO_DL(V8IgnoreOutOfMemoryException)(), 0; }, 0},
    {"V8GetFucntionTemplate", Expect::answers,
     [](Scene& s) -> intptr_t {
         // Starts as null, so the answer 0 shows that the export left it alone. The other rows
         // with a local handle work in the same way.
         LumoPersistentHandle cache = nullptr;
         s.host.V8GetFucntionTemplate("Second", &cache, nullptr);
         return given(cache);
     },
     0},
    {"V8ConfigureTemplate", Expect::answers,
     [](Scene& s) -> intptr_t {
         // The export returns nothing and the row answers a fixed 0, so what is tested is that the
         // call comes back and the run and library go on.
         s.host.V8ConfigureTemplate(&persistentValue, 1, nullptr, nullptr, nullptr, nullptr, &persistentValue);
         return 0;
     },
     0},
    {"V8NewPersistentFromObj", Expect::answers,
     [](Scene& s) -> intptr_t {
         LumoPersistentHandle out = nullptr;
         s.host.V8NewPersistentFromObj(localValue, nullptr, &out);
         return given(out);
     },
     0},
    {"V8NewPersistent", Expect::answers,
     [](Scene& s) -> intptr_t {
         LumoPersistentHandle out = nullptr;
         s.host.V8NewPersistent(localValue, nullptr, &out);
         return given(out);
     },
     0},
    {"V8HasRealNamedProperty", Expect::answers,
     [](Scene& s) -> intptr_t { return s.host.V8HasRealNamedProperty(nullptr, localValue); }, 0},
    {"V8SetHolder", Expect::answers,
     [](Scene& s) -> intptr_t { return s.host.V8SetHolder(nullptr, localValue, &localValue); }, 0},
    {"V8ThrowException", Expect::answers, [](Scene& s) -> intptr_t { return s.host.V8ThrowException("x"), 0; }, 0},
    {"V8IsObject", Expect::answers, [](Scene& s) -> intptr_t { return s.host.V8IsObject(&localValue); }, 0},
    {"V8IsFunction", Expect::answers, [](Scene& s) -> intptr_t { return s.host.V8IsFunction(&localValue); }, 0},
    {"V8IsBoolean", Expect::answers, [](Scene& s) -> intptr_t { return s.host.V8IsBoolean(&localValue); }, 0},
    {"V8IsDate", Expect::answers, [](Scene& s) -> intptr_t { return s.host.V8IsDate(&localValue); }, 0},
    {"V8IsString", Expect::answers, [](Scene& s) -> intptr_t { return s.host.V8IsString(&localValue); }, 0},
    {"V8IsNumber", Expect::answers, [](Scene& s) -> intptr_t { return s.host.V8IsNumber(&localValue); }, 0},
    {"V8ObjectToString", Expect::answers,
     [](Scene& s) -> intptr_t { return s.host.V8ObjectToString(localValue, &narrow); }, -14},
    {"NewV8String", Expect::answers,
     [](Scene& s) -> intptr_t {
         LumoLocalHandle out = nullptr;
         s.host.NewV8String(&out, "x");
         return given(out);
     },
     0},
    {"V8CloseString", Expect::answers,
     [](Scene& s) -> intptr_t {
         LumoLocalHandle out = nullptr;
         s.host.V8CloseString(&out, localValue);
         return given(out);
     },
     0},
    {"V8IsCallingContextEmpty", Expect::answers,
     [](Scene& s) -> intptr_t { return s.host.V8IsCallingContextEmpty(); }, 1},
    {"V8True", Expect::answers,
     [](Scene& s) -> intptr_t {
         LumoLocalHandle out = nullptr;
         s.host.V8True(&out);
         return given(out);
     },
     0},
    {"V8Null", Expect::answers,
     [](Scene& s) -> intptr_t {
         LumoLocalHandle out = nullptr;
         s.host.V8Null(&out);
         return given(out);
     },
     0},
    {"V8SetValueOfFunCallback", Expect::answers,
     [](Scene& s) -> intptr_t {
         LumoLocalHandle out = nullptr;
         s.host.V8SetValueOfFunCallback(nullptr, &out);
         return given(out);
     },
     0},
    {"V8SetToStringFunCallback", Expect::answers,
     [](Scene& s) -> intptr_t {
         LumoLocalHandle out = nullptr;
         s.host.V8SetToStringFunCallback(nullptr, &out);
         return given(out);
     },
     0},
};

// Keeps the first element visited and ignores the rest, so the pointer behind user must be null
// before the walk, as Scene's members are. One template serves both the node walk and the script
// element walk.
template <typename Handle>
void keepFirst(Handle* handle, void* user) {
    auto** kept = static_cast<Handle**>(user);
    if (!*kept)
        *kept = handle;
}

// Repeated so that the calls fall at many different points of the loop that changes the tree.
constexpr int kRefusedCalls = 200;

// Starts the endless script on its own thread, waits until it has reported, makes the row's call
// from this thread, and then lets the run be stopped. The switch holds the three ways a call can
// relate to the run.
void runCase(const SecondThreadCall& row, HostLibrary& host, Problems& problems) {
    alarm(120);  // a deadlock ends the process
    host.V8Initialize();
    host.InitializeParser();
    Scene s{host};
    s.document = host.page(u"<body><p id=a title=t>first</p><script>var s = 1;</script></body>");
    s.other = host.page(u"<body><p id=o>other</p></body>");
    s.worker = host.worker(s.document, 0);
    s.idle = host.worker(s.other, 0);
    problems.expectEq(host.V8CreateContext(s.worker), 0, "V8CreateContext");
    s.root = host.GetRootNode(s.document);
    host.IterateTagList(s.document, "p", keepFirst<LumoNode>, &s.paragraph);
    host.IterateScriptElement(s.document, keepFirst<LumoScriptElement>, &s.script);

    std::atomic<bool> running{false}, stop{false}, runEnded{false};
    // The script reports when i is 0, 64, 128 and so on, so running is set in the very first
    // round, and a stop request is seen within 64 rounds.
    host.callOnReport("alert", [&] {
        running = true;
        // The run is ended from its own report callback, because this thread may be blocked in a
        // waiting export and could not ask for it. Other threads only set stop.
        if (stop)
            host.V8TerminateExecution();
    });
    // Marks the end of the run by the library's own line rather than by the end of the thread, so
    // it is set before a waiting export is expected to return.
    host.callOnLog("ExitEvent: EVENT_EMULATE_SCRIPT", [&] { runEnded = true; });
    // A value that is not the expected 0, so a thread that never stored an answer is noticed.
    std::atomic<int> runAnswer{7};
    std::thread first([&] { runAnswer = host.V8EmulationScript(s.worker, kChangingRun, -1); });
    // Without this the call could arrive before the script has started, and would get its usual
    // answer.
    while (!running)
        std::this_thread::sleep_for(1ms);

    switch (row.expect) {
    case Expect::refused:
        for (int i = 0; i < kRefusedCalls; ++i)
            problems.expectEq(row.call(s), row.answer, "the refused answer");
        // The line starts with the export's name, so a row's name must be spelt exactly as the
        // library logs it.
        problems.expect(host.hasLog(std::string(row.name) + " fail: called from another thread while an export runs"),
                        "the refusal line");
        // Checked before stop is set: if the run had ended by now, the calls would have waited for
        // it instead of being refused at once.
        problems.expect(!runEnded, "the run went on meanwhile");
        stop = true;
        break;
    case Expect::waits: {
        // This thread blocks in row.call below until the run ends, so another one has to ask for
        // the stop. The 300 ms give the call time to arrive while the script is still running.
        std::thread stopper([&] {
            std::this_thread::sleep_for(300ms);
            stop = true;
        });
        problems.expectEq(row.call(s), row.answer, "the answer after the run");
        // Read straight after the call returned; if it were still false, the export would have
        // acted beside the running script.
        problems.expect(runEnded, "the call waited for the run to end");
        stopper.join();
        break;
    }
    case Expect::answers:
        // For V8TerminateExecution the call itself ends the run, and setting stop changes nothing
        // more; for the other rows it is what lets the join below finish.
        problems.expectEq(row.call(s), row.answer, "the answer");
        stop = true;
        break;
    }
    // The join comes first, as the report callback uses stop and running until the run is over,
    // and runAnswer is final only then.
    first.join();
    host.callOnReport("", nullptr);
    // A terminated run also answers 0, so this holds for every row.
    problems.expectEq(int(runAnswer), 0, "the run's answer");

    // Gets no handle from the scene, since rows such as FinalizeParser have already released what
    // it names.
    lumotest::expectTheLibraryGoesOn(host, problems);
}

void PrintTo(const SecondThreadCall& call, std::ostream* out) { *out << call.name; }

class SecondThreadExport : public ::testing::TestWithParam<SecondThreadCall> {};

// Each row has a process of its own, so a race that crashes or a call that blocks until the alarm
// affects that row alone.
TEST_P(SecondThreadExport, IsRefusedWaitsOrAnswersWithoutRacingTheRun) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) { runCase(GetParam(), host, problems); });
}

std::string caseName(const ::testing::TestParamInfo<SecondThreadCall>& info) { return info.param.name; }

// The three tables share one fixture and one test body. The row's expect value picks the check, so
// a new export needs only a row in the right table.
INSTANTIATE_TEST_SUITE_P(RacingExports, SecondThreadExport, ::testing::ValuesIn(kHostCalls), caseName);
INSTANTIATE_TEST_SUITE_P(ExportLockTakers, SecondThreadExport, ::testing::ValuesIn(kWaitingCalls), caseName);
INSTANTIATE_TEST_SUITE_P(OtherThreadExports, SecondThreadExport, ::testing::ValuesIn(kAnyThreadCalls), caseName);

}  // namespace

// A host that breaks the rules on purpose, through the exports only:
// - from a callback of each slot a page script reaches (a report, script text met at run time,
//   the end of an evaluation, the decoding of a written encoded script, a class translation), it
//   finalises, releases the running worker's document or another one, releases or drives the
//   running worker, makes another worker, and parses: what would pull the run's objects away is
//   refused with its "not held" answer, the parses act, and the run and the library go on;
// - while one host thread parses a large page or builds a worker, a second thread calls exports
//   without pause: each call gets its usual answer or its refused one, never anything else, and
//   the first thread's export does its work.
// - from the callbacks of FinalizeParser's teardown, the document and walk exports answer as after
//   it (nothing made, parsed or read in what it frees);
// - from the log lines of a parse on the host's thread, it makes and parses other documents and
//   reads them: each is whole, and so is the parse's own document;
// - from the time-out line the host's thread logs while the script still runs, it calls those
//   exports too: each is refused.
// Each case runs in a process of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "emulation/support/dlopen_library.h"
#include "emulation/support/host_library.h"
#include "emulation/support/library_goes_on.h"

namespace {

using lumotest::HostLibrary;
using lumotest::Problems;
using lumotest::expectPageRuns;
using lumotest::hasReport;
using namespace std::chrono_literals;

// The paragraph's text "first" is what later scripts read back through the id a, so a report such
// as "again first" or "built first" shows that the worker still reaches this very document. Its
// single p also counts in the tree checks of the large piece.
const char16_t kPage[] = u"<body><p id=a>first</p><script>var s = 1;</script></body>";

// ---- Calls from the callbacks of every slot ----

std::atomic<int> armedSlot{-1};
// Filled in by runFromSlot with a lambda that refers to that function's locals, so it may run only
// while that function is on the stack. It is set before armedSlot, because fire looks at it as
// soon as the slot matches.
std::function<void()> slotAction;

// Runs the action at most once, at the armed slot. The exchange needs a variable it can overwrite,
// hence the copy of slot. It sets armedSlot to -1 before the action starts, so a callback that the
// action itself causes finds nothing armed. With the decode slot armed, a call for the evaluation
// end fails the exchange and leaves the decode slot armed.
void fire(int slot) {
    int armed = slot;
    // std::exchange moves the function out and empties slotAction before the call; the temporary
    // that holds it lives until the action returns.
    if (armedSlot.compare_exchange_strong(armed, -1) && slotAction)
        std::exchange(slotAction, nullptr)();
}

// The comma runs the action first and then answers 0 for the event. The four callbacks differ in
// signature because each slot passes its own arguments; registerSlot casts that difference away.
int onScriptText(void*, const char*, intptr_t, intptr_t) { return fire(LUMO_EVENT_SCRIPT_TEXT), 0; }
void onEvaluationEnd(void*, intptr_t) { fire(LUMO_EVENT_EVALUATION_END); }
void onDecode(const char16_t*, uint32_t, std::u16string*, intptr_t) { fire(LUMO_EVENT_DECODE_SCRIPT); }
void onTranslateClass(const char*, uint32_t, std::ostringstream*) { fire(LUMO_EVENT_TRANSLATE_CLASS); }

// One way for a script to reach a slot. The script must go on to report "after" once the callback
// has returned, since that report is the proof that the run outlived the callback.
struct SlotTrigger {
    const char* name;
    int slot;
    const char16_t* script;  // reaches the slot once, then reports "after"
    int mode = 0;            // of the worker that runs it: 0 a page worker, 1 one without a document
};

// Run on the same worker after the callback case. It reads the page's tree, so its report "again
// first" needs the document to be whole, not just the worker.
const char16_t kPageAgain[] = u"alert('again ' + document.getElementById('a').textContent)";

// The slot is reached before alert('after') in each script. In the BehaviorReport row both alerts
// are reports, but fire is disarmed by the first, so the action runs at 'now' and 'after' passes
// untouched. The ClassTranslation row runs in a worker without a document and therefore reports
// through kova_report instead of alert.
const SlotTrigger kTriggers[] = {
    {"BehaviorReport", LUMO_EVENT_BEHAVIOR_REPORT, u"alert('now'); alert('after')"},
    {"ScriptTextOfAnAppendedScript", LUMO_EVENT_SCRIPT_TEXT,
     u"var e = document.createElement('script'); e.text = 'var appended = 1;';"
     u" document.body.appendChild(e); alert('after')"},
    {"EvaluationEnd", LUMO_EVENT_EVALUATION_END, u"eval('var evaluated = 1 + 2 + 3;'); endEval(); alert('after')"},
    {"DecodeOfAWrittenEncodedScript", LUMO_EVENT_DECODE_SCRIPT,
     u"document.write('<script language=\"JScript.Encode\">#@~^AAAA^#~@<\\/script><p id=w>w</p>');"
     u" alert('after')"},
    {"ClassTranslation", LUMO_EVENT_TRANSLATE_CLASS, u"kova_class2js('A', [1, 2]); kova_report('alert', 'after')",
     1},
};

// The handles a callback can aim at: those the run is using (document, worker) and a pair it is
// not using (other, idle). The refusal has to cover both kinds, which is why the rows name the
// run's objects and another's apart.
struct Scene {
    HostLibrary& host;
    LumoDocument* document = nullptr;
    LumoDocument* other = nullptr;
    LumoWorker* worker = nullptr;  // runs the script
    LumoWorker* idle = nullptr;    // a worker of the other document, without a context
};

// One export call made from inside a callback, with the answer it must give there. answerInWrite
// has a default of 0, which is also a real answer, so differsInWrite says whether it counts at
// all.
struct CallbackCall {
    const char* name;
    intptr_t (*call)(Scene&);
    intptr_t answer;             // as the callback sees it
    intptr_t answerInWrite = 0;  // inside the parse of the markup the script writes, where it differs
    bool differsInWrite = false;
};

// Handles are addresses that change from process to process, so the tables compare 1 for a handle
// and 0 for null.
intptr_t given(const void* handle) { return handle ? 1 : 0; }

// The lambdas capture nothing, so they convert to plain function pointers. The paired row folds
// two answers into one number: 0 only when both exports answer 0, 1 if InitializeParser alone
// answered 1, -10 if FinalizeParser alone answered -1. FinalizeParser's 0 does not tell whether it
// acted, so runFromSlot checks the documents' roots afterwards.
const CallbackCall kCallbackCalls[] = {
    {"FinalizeParser", [](Scene& s) -> intptr_t { return s.host.FinalizeParser(); }, 0},
    {"FinalizeParserAndInitializeParser",
     [](Scene& s) -> intptr_t { return s.host.FinalizeParser() * 10 + s.host.InitializeParser(); }, 0},
    {"ReleaseDocumentOfTheRun", [](Scene& s) -> intptr_t { return s.host.ReleaseDocument(s.document); }, -1},
    {"ReleaseDocumentOfAnother", [](Scene& s) -> intptr_t { return s.host.ReleaseDocument(s.other); }, -1},
    {"V8ReleaseWorkerOfTheRun", [](Scene& s) -> intptr_t { return s.host.V8ReleaseWorker(s.worker); }, -1},
    {"V8EmulationScriptOfTheRun",
     [](Scene& s) -> intptr_t { return s.host.V8EmulationScript(s.worker, u"alert('nested')", 10000); }, -1},
    {"V8ClearContextOfTheRun", [](Scene& s) -> intptr_t { return s.host.V8ClearContext(s.worker); }, -1},
    {"V8CreateContextOfAnother", [](Scene& s) -> intptr_t { return s.host.V8CreateContext(s.idle); }, -1},
    {"V8InitWorker", [](Scene& s) -> intptr_t { return given(s.host.worker(s.other, 0)); }, 0},
    {"IncParseDocumentOfTheRun",
     [](Scene& s) -> intptr_t { return s.host.IncParseDocument(u"<p id=more>more</p>", -1, s.document); }, 0, -1,
     true},
    {"CreateDocument", [](Scene& s) -> intptr_t { return given(s.host.page(u"<p id=made>made</p>")); }, 1},
};

// The cast drops every type check, so the callback must have exactly the signature that the
// library uses for this slot; the compiler will not report a mismatch.
template <typename Callback>
void registerSlot(HostLibrary& host, int slot, Callback callback) {
    host.RegisterEvent(slot, reinterpret_cast<LumoEventCallback>(callback), 0);
}

// Builds two documents with a worker each, arms one slot, runs the trigger's script and lets the
// callback make one call. Then it checks the answer, the rest of the run, both documents, a second
// run on the same worker, and a full finalise and initialise cycle.
void runFromSlot(const SlotTrigger& trigger, const CallbackCall& row, HostLibrary& host, Problems& problems) {
    alarm(60);  // a deadlock ends the process
    // All four slots are registered whatever the trigger is; fire ignores those that are not
    // armed.
    registerSlot(host, LUMO_EVENT_SCRIPT_TEXT, onScriptText);
    registerSlot(host, LUMO_EVENT_EVALUATION_END, onEvaluationEnd);
    registerSlot(host, LUMO_EVENT_DECODE_SCRIPT, onDecode);
    registerSlot(host, LUMO_EVENT_TRANSLATE_CLASS, onTranslateClass);
    host.V8Initialize();
    host.InitializeParser();
    Scene s{host};
    s.document = host.page(kPage);
    s.other = host.page(u"<p id=o>other</p>");
    // A mode 1 worker gets no document. s.document is still made in that case, so the rows that
    // name it have a live handle to aim at.
    s.worker = host.worker(trigger.mode ? nullptr : s.document, trigger.mode);
    // Left without a context so that the V8CreateContextOfAnother row has something real to
    // create, and its -1 is a refusal rather than a repeat.
    s.idle = host.worker(s.other, 0);
    problems.expectEq(host.V8CreateContext(s.worker), 0, "V8CreateContext before");

    // No row expects 7, so a callback that never came cannot pass for one that got the right
    // answer.
    intptr_t answer = 7;
    bool called = false;
    slotAction = [&] {
        called = true;
        answer = row.call(s);
    };
    // Reports come through HostLibrary's own hook, so this slot has no registerSlot callback; the
    // hook feeds the same fire and obeys the same arming.
    if (trigger.slot == LUMO_EVENT_BEHAVIOR_REPORT)
        host.callOnReport("alert", [&] { fire(LUMO_EVENT_BEHAVIOR_REPORT); });
    // Armed last, after the documents, workers and context exist, so an event raised while they
    // are made cannot use up the one action.
    armedSlot = trigger.slot;
    // The run must still answer 0, although a callback in the middle of it tried to release or
    // finalise what it stands on.
    problems.expectEq(host.V8EmulationScript(s.worker, trigger.script, 10000), 0, "the run's answer");
    host.callOnReport("", nullptr);
    // If the slot was not reached, slotAction still holds a lambda over this function's locals;
    // disarming keeps a later event from running it.
    armedSlot = -1;
    problems.expect(called, "the callback came");
    // The decode callback comes while document.write parses its markup into the run's document, so
    // a parse into that same document is refused there. IncParseDocumentOfTheRun thus expects -1
    // at the decode slot and 0 at the other four.
    const bool inWrite = trigger.slot == LUMO_EVENT_DECODE_SCRIPT && row.differsInWrite;
    problems.expectEq(answer, inWrite ? row.answerInWrite : row.answer, "the call's answer in the callback");
    problems.expect(hasReport(host, "alert|after"), "the run went on after the callback");
    // A root that can still be read shows that neither ReleaseDocument nor FinalizeParser took the
    // document away from inside the callback.
    problems.expect(host.GetRootNode(s.document) != nullptr, "the run's document held");
    problems.expect(host.GetRootNode(s.other) != nullptr, "the other document held");
    // A worker without a document cannot read the page, so in mode 1 the script reports the
    // expected words itself; there the check covers the worker only.
    host.V8EmulationScript(s.worker, trigger.mode ? u"kova_report('alert', 'again first')" : kPageAgain, 10000);
    problems.expect(hasReport(host, "alert|again first"), "the worker runs again");

    expectPageRuns(host, problems, "goes on");
    // Outside any callback the same export has to act, and the cycle after it has to start afresh.
    problems.expectEq(host.FinalizeParser(), 0, "FinalizeParser afterwards");
    problems.expectEq(host.InitializeParser(), 0, "InitializeParser afterwards");
    expectPageRuns(host, problems, "next cycle");
    problems.expectEq(host.FinalizeParser(), 0, "the next cycle's FinalizeParser");
}

// GoogleTest finds this overload by the type of the parameter and prints the name instead of the
// struct's bytes.
void PrintTo(const SlotTrigger& trigger, std::ostream* out) { *out << trigger.name; }

class CallFromSlot : public ::testing::TestWithParam<SlotTrigger> {};

// The suite has a test for each of the 5 triggers, and each test starts a process for each of the
// 11 calls: 55 processes. A crash or deadlock therefore costs one row, and SCOPED_TRACE names it.
TEST_P(CallFromSlot, IsRefusedWhereItWouldPullTheRunsObjectsAway) {
    for (const CallbackCall& row : kCallbackCalls) {
        SCOPED_TRACE(row.name);
        lumotest::expectInHostProcess(
            [&](HostLibrary& host, Problems& problems) { runFromSlot(GetParam(), row, host, problems); });
    }
}

// GoogleTest wants parameter names that are unique and made of letters, digits and underscores, so
// keep a new row's name to that.
INSTANTIATE_TEST_SUITE_P(EverySlot, CallFromSlot, ::testing::ValuesIn(kTriggers),
                         [](const ::testing::TestParamInfo<SlotTrigger>& info) { return info.param.name; });

// ---- A second thread that calls exports while the first parses or builds a worker ----

struct Hammered {
    // These handles belong to a document that the first thread's work does not touch. They are
    // read before the hostile calls begin, so a refusal then is about the moment of the call, not
    // about the handle.
    LumoDocument* other = nullptr;
    LumoNode* otherRoot = nullptr;
    LumoNode* paragraph = nullptr;
};

// usual and refused must differ in every row, because runHammered counts a refusal by comparing
// the answer with refused alone.
struct HammerCall {
    const char* name;
    intptr_t (*call)(HostLibrary&, Hammered&);
    intptr_t usual;
    intptr_t refused;
};

// The output of the name and attribute rows. It has no lock, so these rows may be called from only
// one thread at a time, as the tests here do.
std::u16string text;
const char kTagName[] = "hammered";
const int kParseMode = 0;

void noVisit(LumoNode*, void*) {}
void noLog(int, const char16_t*, const char*, int, intptr_t) {}

// The refused answer follows the kind of export: 0 where a handle or a count is returned, -1 for
// the document and node calls, -14 for options, registration and AppendDocument. The usual answers
// must hold on every round: the paragraph keeps its one attribute, and the piece that
// IncParseDocument adds is an i element, so no p is added. The documents that CreateDocument makes
// are not released here but left for FinalizeParser.
const HammerCall kHammerCalls[] = {
    {"GetRootNode", [](HostLibrary& h, Hammered& d) -> intptr_t { return given(h.GetRootNode(d.other)); }, 1, 0},
    {"GetNextNode", [](HostLibrary& h, Hammered& d) -> intptr_t { return given(h.GetNextNode(d.otherRoot, 2)); }, 1,
     0},
    {"GetNodeType", [](HostLibrary&, Hammered& d) -> intptr_t { return LUMO_DL(GetNodeType)(d.otherRoot); }, 9, -1},
    {"GetNodeName", [](HostLibrary&, Hammered& d) -> intptr_t { return LUMO_DL(GetNodeName)(d.paragraph, &text); },
     0, -1},
    {"GetNodeAttr",
     [](HostLibrary&, Hammered& d) -> intptr_t { return LUMO_DL(GetNodeAttr)(d.paragraph, "id", &text); }, 0, -1},
    {"GetNodeAttrCount", [](HostLibrary&, Hammered& d) -> intptr_t { return LUMO_DL(GetNodeAttrCount)(d.paragraph); },
     1, 0},
    {"IsNodeInDocument", [](HostLibrary&, Hammered& d) -> intptr_t { return LUMO_DL(IsNodeInDocument)(d.paragraph); },
     1, -1},
    {"IterateTagList",
     [](HostLibrary& h, Hammered& d) -> intptr_t { return h.IterateTagList(d.other, "p", noVisit, nullptr); }, 0,
     -1},
    {"IncParseDocument",
     [](HostLibrary& h, Hammered& d) -> intptr_t { return h.IncParseDocument(u"<i>x</i>", -1, d.other); }, 0, -1},
    {"SetReferrer",
     [](HostLibrary&, Hammered& d) -> intptr_t { return LUMO_DL(SetReferrer)(d.other, "http://r.test/"); }, 0, -1},
    {"SetParserOption1",
     [](HostLibrary& h, Hammered&) -> intptr_t { return h.SetParserOption(1, &kParseMode, sizeof kParseMode); }, 0,
     -14},
    {"SetParserOption2",
     [](HostLibrary& h, Hammered&) -> intptr_t { return h.SetParserOption(2, kTagName, sizeof kTagName - 1); }, 0,
     -14},
    {"AppendDocument", [](HostLibrary&, Hammered&) -> intptr_t { return LUMO_DL(AppendDocument)(); }, 0, -14},
    {"RegisterEvent",
     [](HostLibrary& h, Hammered&) -> intptr_t {
         return h.RegisterEvent(LUMO_EVENT_TRANSLATE_CLASS, reinterpret_cast<LumoEventCallback>(noLog), 0);
     },
     0, -14},
    {"CreateDocument", [](HostLibrary& h, Hammered&) -> intptr_t { return given(h.page(u"<p>small</p>")); }, 1, 0},
};

// The export under attack, then, once the second thread has stopped, whether it did its work.
struct FirstThreadWork {
    const char* name;
    const char* startLine;  // the second thread starts at this line of the first thread's export
    // The result travels as void* whatever it is: a document, a worker, or just a non-null mark
    // for success.
    void* (*work)(HostLibrary&, LumoDocument* document, LumoWorker* worker);
    // Makes export calls of its own, which would be refused or disturbed if the second thread were
    // still calling; runHammered joins that thread first.
    bool (*didItsWork)(HostLibrary&, LumoDocument* document, void* result);
};

// The tree checks compare against this exact number, so a paragraph lost or doubled under the
// second thread's calls shows up.
constexpr int kLargePageParagraphs = 20000;

// Each round adds exactly one p, so the number of paragraphs equals the number of rounds.
std::u16string largePage() {
    std::u16string page = u"<body>";
    for (int i = 0; i < kLargePageParagraphs; ++i)
        page += u"<p class=c title=t>paragraph <b>bold</b></p>";
    return page + u"</body>";
}

// Counts through the visitor's user pointer, since a plain function pointer cannot capture. If the
// walk is refused the visitor is not called and the count stays 0, which fails the comparison.
int paragraphs(HostLibrary& host, LumoDocument* document) {
    int found = 0;
    host.IterateTagList(
        document, "p", [](LumoNode*, void* user) { ++*static_cast<int*>(user); }, &found);
    return found;
}

// "built first" can be reported only by a worker with a working context on kPage. The worker is
// released as the last check, and only if the report came.
bool runsOnThePage(HostLibrary& host, LumoWorker* worker) {
    host.V8EmulationScript(worker, u"alert('built ' + document.getElementById('a').textContent)", 10000);
    return hasReport(host, "alert|built first") && host.V8ReleaseWorker(worker) == 0;
}

const FirstThreadWork kFirstThreadWork[] = {
    {"CreateDocumentOfALargePage", "[LUMO][ExportAPI] CreateDocument",
     [](HostLibrary& host, LumoDocument*, LumoWorker*) -> void* { return host.page(largePage()); },
     [](HostLibrary& host, LumoDocument*, void* made) {
         // page gives null when the export was refused or failed; the null check comes first so
         // that the later calls get a real document. Releasing it also checks that the library
         // holds it as a normal document.
         auto* document = static_cast<LumoDocument*>(made);
         return document && paragraphs(host, document) == kLargePageParagraphs && host.ReleaseDocument(document) == 0;
     }},
    {"IncParseDocumentOfALargePiece", "[LUMO][ExportAPI] IncParseDocument",
     [](HostLibrary& host, LumoDocument* document, LumoWorker*) -> void* {
         const std::u16string piece = largePage();
         // Turns success into a non-null pointer: an answer of 0 makes the comparison 1, any other
         // answer makes it 0, which is null.
         return reinterpret_cast<void*>(
             intptr_t(host.IncParseDocument(piece.c_str(), static_cast<int>(piece.size()), document) == 0));
     },
     [](HostLibrary& host, LumoDocument* document, void* parsed) {
         // The piece is added to kPage, which has one p already: 20000 + 1 = 20001.
         return parsed && paragraphs(host, document) == kLargePageParagraphs + 1;
     }},
    {"V8InitWorkerOfAPage", "Init worker for HTML",
     [](HostLibrary& host, LumoDocument* document, LumoWorker*) -> void* { return host.worker(document, 0); },
     [](HostLibrary& host, LumoDocument*, void* built) {
         // The export only builds the worker, so the check gives it a context and runs a script to
         // show that it is usable.
         auto* worker = static_cast<LumoWorker*>(built);
         return worker && host.V8CreateContext(worker) == 0 && runsOnThePage(host, worker);
     }},
    {"V8CreateContextOfAPage", "TriggerEvent: EVENT_CREATE_CONTEXT",
     [](HostLibrary& host, LumoDocument*, LumoWorker* worker) -> void* {
         // The worker was made beforehand by runHammered; its handle is returned only as the sign
         // that the context was created.
         return host.V8CreateContext(worker) == 0 ? worker : nullptr;
     },
     [](HostLibrary& host, LumoDocument*, void* worker) {
         return worker && runsOnThePage(host, static_cast<LumoWorker*>(worker));
     }},
};

// With 15 rows in kHammerCalls this means 13 full rounds and five calls more, so each export is
// called many times while the work is held open.
constexpr int kCallsBeforeTheWorkGoesOn = 200;

// The first thread enters its export and is held at the start line; the second then hammers the
// table until the work is over. Both kinds of answer are legal, since calls also fall after the
// export has returned, but the work must be complete and at least one call must have been refused.
void runHammered(const FirstThreadWork& row, HostLibrary& host, Problems& problems) {
    alarm(300);  // a deadlock ends the process
    host.V8Initialize();
    host.InitializeParser();
    LumoDocument* document = host.page(kPage);
    // Has no context on purpose: the V8CreateContextOfAPage row has to create it while the second
    // thread calls.
    LumoWorker* worker = host.worker(document, 0);
    Hammered d;
    d.other = host.page(u"<body><p id=o>other</p></body>");
    d.otherRoot = host.GetRootNode(d.other);
    host.IterateTagList(
        d.other, "p", [](LumoNode* node, void* user) { *static_cast<LumoNode**>(user) = node; }, &d.paragraph);

    std::atomic<bool> started{false}, done{false};
    std::atomic<int> calls{0}, refusals{0}, strays{0};
    // A plain string without a lock: only the second thread writes it, and this thread reads it
    // after the join.
    std::string firstStray;
    std::thread second([&] {
        // Waits until the first thread is inside its export. Calls made earlier would just get
        // their usual answers and show nothing.
        while (!started)
            std::this_thread::sleep_for(1ms);
        while (!done) {
            for (const HammerCall& call : kHammerCalls) {
                const intptr_t answer = call.call(host, d);
                refusals += answer == call.refused;
                // The post-increment is reached only for a stray answer, so strays counts them all
                // while the name is kept from the first, when the old value was 0.
                if (answer != call.usual && answer != call.refused && !strays++)
                    firstStray = std::string(call.name) + " answered " + std::to_string(answer);
                ++calls;
            }
        }
    });
    // Holds the first thread inside its export until 200 calls have been answered, so the overlap
    // does not depend on how fast the machine does the work. It has to set started before it
    // waits, or the two threads would wait for each other.
    host.callOnLog(row.startLine, [&] {
        started = true;
        while (calls < kCallsBeforeTheWorkGoesOn)
            std::this_thread::sleep_for(1ms);
    });
    void* const result = row.work(host, document, worker);
    // The second thread looks at done only between rounds, so it finishes the table it is in;
    // those last calls may get their usual answers.
    done = true;
    second.join();
    // Taken off while the locals it refers to still exist, and before didItsWork calls exports
    // that can log the same line.
    host.callOnLog("", nullptr);
    problems.expect(row.didItsWork(host, document, result), "the first thread's export did its work");
    problems.expect(started, "the second thread started inside the work");
    // Without a refusal the calls did not meet the work, and the other checks would say nothing
    // about two threads.
    problems.expect(refusals > 0, "calls refused while the work ran");
    problems.expect(host.hasLog("fail: called from another thread while an export runs"), "the refusal lines");
    problems.expectEq(int(strays), 0, "answers other than the usual or the refused one: " + firstStray);
    std::cerr << row.name << ": " << calls << " calls, " << refusals << " refused\n";

    expectPageRuns(host, problems, "goes on");
    problems.expectEq(host.FinalizeParser(), 0, "FinalizeParser afterwards");
    problems.expectEq(host.InitializeParser(), 0, "InitializeParser afterwards");
    expectPageRuns(host, problems, "next cycle");
    problems.expectEq(host.FinalizeParser(), 0, "the next cycle's FinalizeParser");
}

void PrintTo(const FirstThreadWork& work, std::ostream* out) { *out << work.name; }

class SecondThreadDuringWork : public ::testing::TestWithParam<FirstThreadWork> {};

TEST_P(SecondThreadDuringWork, GetsTheUsualOrTheRefusedAnswerAndTheWorkIsDone) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) { runHammered(GetParam(), host, problems); });
}

INSTANTIATE_TEST_SUITE_P(EveryWork, SecondThreadDuringWork, ::testing::ValuesIn(kFirstThreadWork),
                         [](const ::testing::TestParamInfo<FirstThreadWork>& info) { return info.param.name; });

// The exports for any thread, called without pause from a second thread while the first makes,
// runs and releases workers and ends the cycle: each answers a live worker's handle and root or
// null, never a released one's.
TEST(AnyThreadExports, AnswerThroughWorkerReleasesAndFinalizeParser) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        alarm(300);  // a deadlock ends the process
        host.V8Initialize();
        host.InitializeParser();
        LumoDocument* document = host.page(kPage);
        std::atomic<bool> done{false};
        std::atomic<int> calls{0};
        // Starts at once and does not stop between workers, so its calls fall before, during and
        // after each creation and release. The answers are dropped here; a read of a released
        // worker would show as a crash of the process.
        std::thread second([&] {
            while (!done) {
                host.V8GetBehaviorRootHandle();
                host.V8GetCurrentJSWorkerHandle();
                host.V8IsExecutionTerminating();
                ++calls;
            }
        });
        for (int i = 0; i < 40; ++i) {
            LumoWorker* worker = host.worker(document, 0);
            host.V8CreateContext(worker);
            host.V8EmulationScript(worker, u"alert('turn')", 10000);
            problems.expectEq(host.V8ReleaseWorker(worker), 0, "V8ReleaseWorker");
        }
        // These 40 workers keep their contexts and are not released one by one, so FinalizeParser
        // has many to take down while the second thread is still asking. That is why done is set
        // only after it.
        for (int i = 0; i < 40; ++i)
            host.V8CreateContext(host.worker(document, 0));
        problems.expectEq(host.FinalizeParser(), 0, "FinalizeParser");
        done = true;
        second.join();
        problems.expect(calls > 0, "the second thread called");
        // Asked after the join, when no worker is left, so null is the only right answer.
        problems.expect(host.V8GetBehaviorRootHandle() == nullptr, "no root once every worker is released");
        problems.expectEq(host.InitializeParser(), 0, "InitializeParser afterwards");
        expectPageRuns(host, problems, "next cycle");
        problems.expectEq(host.FinalizeParser(), 0, "the next cycle's FinalizeParser");
    });
}

// ---- Parses and reads from the callbacks of a parse on the host's thread ----

struct ParseLine {
    const char* name;
    const char* text;
    bool incremental;  // the line comes in IncParseDocument, else in CreateDocument
};

// Each export is entered at two points: at its own first line, and at the line for an object
// element, which comes when part of the tree has been built.
const ParseLine kParseLines[] = {
    {"CreateDocumentFirstLine", "[LUMO][ExportAPI] CreateDocument", false},
    {"CreateDocumentObjectLine", "[LUMO] OBJECT HTML ELEMENT", false},
    {"IncParseDocumentFirstLine", "[LUMO][ExportAPI] IncParseDocument", true},
    {"IncParseDocumentObjectLine", "[LUMO] OBJECT HTML ELEMENT", true},
};

// The object stands between two paragraphs, so at its line "before" has been parsed and "after"
// has not. Finding both ids in the end shows that the interrupted parse took up its own place
// again.
const char16_t kObjectMarkup[] = u"<p id=before>b</p><object></object><p id=after>a</p>";

// The export's answer is dropped, so a failure shows only in the ids that the caller compares.
std::u16string attribute(LumoNode* node, const char* name) {
    std::u16string value;
    LUMO_DL(GetNodeAttr)(node, name, &value);
    return value;
}

// The ids of the document's paragraphs, in document order.
std::u16string paragraphIds(HostLibrary& host, LumoDocument* document) {
    // Collects the nodes first and reads the attributes after the walk, so no export is called
    // from inside the visitor. Each id is followed by a space, hence "n1 n2 " with a space at the
    // end.
    std::vector<LumoNode*> found;
    host.IterateTagList(
        document, "p", [](LumoNode* node, void* user) { static_cast<std::vector<LumoNode*>*>(user)->push_back(node); },
        &found);
    std::u16string ids;
    for (LumoNode* node : found)
        ids += attribute(node, "id") + u" ";
    return ids;
}

// Interrupts one parse to make a document, extend another and read it, then compares all three
// trees. The nested markup has an object too, so a parse state shared between the two would mix
// their paragraphs.
void runFromParse(const ParseLine& line, HostLibrary& host, Problems& problems) {
    alarm(60);  // a deadlock ends the process
    host.V8Initialize();
    host.InitializeParser();
    LumoDocument* other = host.page(u"<p id=o>other</p>");
    LumoDocument* incremental = line.incremental ? host.page(u"<p id=first>f</p>") : nullptr;
    LumoDocument* nested = nullptr;
    int otherParse = 7;
    std::u16string otherIds;
    // Set after other and incremental exist, so that making them does not set it off. The reading
    // of other happens here, inside the outer parse, while the nested document's tree is read only
    // after it.
    host.callOnLog(line.text, [&] {
        nested = host.page(u"<p id=n1>x</p><object></object><p id=n2>y</p>");
        otherParse = host.IncParseDocument(u"<p id=o2>more</p>", -1, other);
        otherIds = paragraphIds(host, other);
    });
    LumoDocument* parsed = incremental;
    if (line.incremental)
        problems.expectEq(host.IncParseDocument(kObjectMarkup, -1, incremental), 0, "IncParseDocument");
    else
        parsed = host.page(kObjectMarkup);
    host.callOnLog("", nullptr);
    problems.expect(nested != nullptr, "the document made inside the parse");
    problems.expect(paragraphIds(host, nested) == u"n1 n2 ", "its tree");
    problems.expectEq(otherParse, 0, "the other document's IncParseDocument inside the parse");
    problems.expect(otherIds == u"o o2 ", "the other document read inside the parse");
    // The incremental parse adds to a document that already has the paragraph "first"; a new
    // document has only the two of the markup.
    problems.expect(paragraphIds(host, parsed) == (line.incremental ? u"first before after " : u"before after "),
                    "the parsed document's tree");
    expectPageRuns(host, problems, "goes on");
    problems.expectEq(host.FinalizeParser(), 0, "FinalizeParser afterwards");
}

void PrintTo(const ParseLine& line, std::ostream* out) { *out << line.name; }

class CallFromParse : public ::testing::TestWithParam<ParseLine> {};

TEST_P(CallFromParse, ParsesAndReadsOtherDocumentsAndLeavesTheParseWhole) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) { runFromParse(GetParam(), host, problems); });
}

INSTANTIATE_TEST_SUITE_P(EveryParseLine, CallFromParse, ::testing::ValuesIn(kParseLines),
                         [](const ::testing::TestParamInfo<ParseLine>& info) { return info.param.name; });

// ---- Calls from the time-out line, while the script still runs ----

TEST(TimeOutLine, RefusesEveryExportWhileTheScriptStillRuns) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        alarm(120);  // a deadlock ends the process
        host.V8Initialize();
        host.InitializeParser();
        LumoDocument* document = host.page(kPage);
        Hammered d;
        d.other = host.page(u"<body><p id=o>other</p></body>");
        d.otherRoot = host.GetRootNode(d.other);
        host.IterateTagList(
            d.other, "p", [](LumoNode* node, void* user) { *static_cast<LumoNode**>(user) = node; }, &d.paragraph);
        LumoWorker* worker = host.worker(document, 0);
        problems.expectEq(host.V8CreateContext(worker), 0, "V8CreateContext");

        bool called = false;
        // The line is logged on the thread that waits for the script, which is still changing its
        // page at that moment. So every row must give its refused answer here; the usual one,
        // which runHammered accepts, would be a failure.
        host.callOnLog("timeout, terminate the running script.", [&] {
            called = true;
            for (const HammerCall& call : kHammerCalls)
                problems.expectEq(call.call(host, d), call.refused, std::string(call.name) + "'s answer");
        });
        // An endless loop that adds and removes a paragraph, so only the limit of 300 can end it.
        // The answer is not checked, since the case is about the calls made at the time-out line.
        host.V8EmulationScript(
            worker,
            u"for (var i = 0;; ++i) { var p = document.createElement('p'); document.body.appendChild(p);"
            u" document.body.removeChild(p); }",
            300);
        host.callOnLog("", nullptr);
        problems.expect(called, "the time-out line came");
        problems.expect(host.hasLog("fail: called while a script runs"), "the refusal lines");
        expectPageRuns(host, problems, "goes on");
        problems.expectEq(host.FinalizeParser(), 0, "FinalizeParser afterwards");
    });
}

// ---- Calls from the callbacks of FinalizeParser's teardown ----

struct Held {
    // Taken while the document is alive and then passed on after FinalizeParser has freed what
    // they name. The exports therefore have to turn them down without reading through them.
    LumoDocument* document = nullptr;
    LumoNode* root = nullptr;
    LumoNode* paragraph = nullptr;
    LumoScriptElement* script = nullptr;
};

// Has no expected answer of its own: runFromTeardown makes the same call again after
// FinalizeParser and takes that answer as the standard.
struct TeardownCall {
    const char* name;
    intptr_t (*call)(HostLibrary&, Held&);
};

std::vector<std::string> contents;

const TeardownCall kTeardownCalls[] = {
    {"CreateDocument", [](HostLibrary& h, Held&) -> intptr_t { return given(h.page(u"<p>made</p>")); }},
    {"IncParseDocument", [](HostLibrary& h, Held& d) -> intptr_t { return h.IncParseDocument(u"<p>y</p>", -1, d.document); }},
    {"AppendDocument", [](HostLibrary&, Held&) -> intptr_t { return LUMO_DL(AppendDocument)(); }},
    {"SetReferrer", [](HostLibrary&, Held& d) -> intptr_t { return LUMO_DL(SetReferrer)(d.document, "http://r.test/"); }},
    {"GetRootNode", [](HostLibrary& h, Held& d) -> intptr_t { return given(h.GetRootNode(d.document)); }},
    {"GetNextNode", [](HostLibrary& h, Held& d) -> intptr_t { return given(h.GetNextNode(d.root, 2)); }},
    {"GetNodeName", [](HostLibrary&, Held& d) -> intptr_t { return LUMO_DL(GetNodeName)(d.paragraph, &text); }},
    {"GetNodeAttr", [](HostLibrary&, Held& d) -> intptr_t { return LUMO_DL(GetNodeAttr)(d.paragraph, "id", &text); }},
    {"GetNodeType", [](HostLibrary&, Held& d) -> intptr_t { return LUMO_DL(GetNodeType)(d.root); }},
    {"IsNodeInDocument", [](HostLibrary&, Held& d) -> intptr_t { return LUMO_DL(IsNodeInDocument)(d.paragraph); }},
    {"IterateTagList",
     [](HostLibrary& h, Held& d) -> intptr_t { return h.IterateTagList(d.document, "p", noVisit, nullptr); }},
    {"IterateScriptElement",
     [](HostLibrary& h, Held& d) -> intptr_t {
         return h.IterateScriptElement(d.document, [](LumoScriptElement*, void*) {}, nullptr);
     }},
    {"GetText", [](HostLibrary&, Held& d) -> intptr_t { return LUMO_DL(GetText)(d.script, &text); }},
    {"GetOnloadScript", [](HostLibrary&, Held& d) -> intptr_t { return LUMO_DL(GetOnloadScript)(d.document, &text); }},
    {"ExtractBase64Contents",
     [](HostLibrary&, Held& d) -> intptr_t { return LUMO_DL(ExtractBase64Contents)(d.document, &contents); }},
};

struct TeardownLine {
    const char* name;
    const char* text;
    bool withWorker;  // the cycle has a page worker; without one the exit finds no isolate
};

// Four points of a worker's release, which need a worker in the cycle, and one line of an exit
// that comes only when there was none.
const TeardownLine kTeardownLines[] = {
    {"WorkerReleasePosted", "TriggerEvent: EVENT_RELEASE_WORKER", true},
    {"WorkerReleaseServed", "Event: EVENT_RELEASE_WORKER", true},
    {"WorkerReleaseAnswered", "ExitEvent: EVENT_RELEASE_WORKER", true},
    {"WorkerDestroyed", "Worker address is", true},
    {"ExitServed", "Isolate is null!", false},
};

// Gathers handles, calls the whole table from one log line inside FinalizeParser, then calls it
// again once FinalizeParser has returned, and compares the answers pair by pair.
void runFromTeardown(const TeardownLine& line, HostLibrary& host, Problems& problems) {
    alarm(60);  // a deadlock ends the process
    host.V8Initialize();
    host.InitializeParser();
    Held d;
    d.document = host.page(kPage);
    d.root = host.GetRootNode(d.document);
    host.IterateTagList(
        d.document, "p", [](LumoNode* node, void* user) { *static_cast<LumoNode**>(user) = node; }, &d.paragraph);
    host.IterateScriptElement(
        d.document, [](LumoScriptElement* e, void* user) { *static_cast<LumoScriptElement**>(user) = e; },
        &d.script);
    // The last row depends on this being skipped: with a worker there would be an isolate and its
    // line would not come.
    if (line.withWorker) {
        LumoWorker* worker = host.worker(d.document, 0);
        problems.expectEq(host.V8CreateContext(worker), 0, "V8CreateContext");
    }
    std::vector<intptr_t> inside;
    host.callOnLog(line.text, [&] {
        for (const TeardownCall& call : kTeardownCalls)
            inside.push_back(call.call(host, d));
    });
    problems.expectEq(host.FinalizeParser(), 0, "FinalizeParser");
    host.callOnLog("", nullptr);
    // Also tells whether the line came: with no callback the vector is empty and the size differs
    // from the table's 15 rows.
    problems.expectEq(inside.size(), std::size(kTeardownCalls), "the calls inside the teardown");
    // This must stay ahead of InitializeParser, since the comparison needs the library in its
    // finalised state.
    for (size_t i = 0; i < inside.size(); ++i)
        problems.expectEq(inside[i], kTeardownCalls[i].call(host, d),
                          std::string(kTeardownCalls[i].name) + " inside the teardown as after it");
    problems.expectEq(host.InitializeParser(), 0, "InitializeParser afterwards");
    expectPageRuns(host, problems, "next cycle");
    problems.expectEq(host.FinalizeParser(), 0, "the next cycle's FinalizeParser");
}

void PrintTo(const TeardownLine& line, std::ostream* out) { *out << line.name; }

class CallFromTeardown : public ::testing::TestWithParam<TeardownLine> {};

// A process for each line, because a teardown that reads freed memory may end the process.
TEST_P(CallFromTeardown, AnswersAsAfterFinalizeParser) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) { runFromTeardown(GetParam(), host, problems); });
}

INSTANTIATE_TEST_SUITE_P(EveryTeardownLine, CallFromTeardown, ::testing::ValuesIn(kTeardownLines),
                         [](const ::testing::TestParamInfo<TeardownLine>& info) { return info.param.name; });

}  // namespace

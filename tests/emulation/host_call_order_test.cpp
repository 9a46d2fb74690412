// A host of the test's own, loading the library as a host does, calls the exports in orders and
// with arguments lumo-host never uses; it gets the error codes, refusals and log lines, never a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <thread>
#include <unistd.h>

#include "emulation/support/host_library.h"
#include "support/slow_machine.h"

namespace {

using lumotest::HostLibrary;
using lumotest::Problems;
using namespace std::chrono_literals;

bool hasReport(HostLibrary& host, const std::string& row) {
    const std::vector<std::string> rows = host.reports();
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// Each worker export's "not ready" answer for a worker that cannot run.
void expectNotReady(HostLibrary& host, Problems& problems, LumoWorker* worker) {
    problems.expect(worker != nullptr, "the worker is handed out");
    problems.expectEq(host.V8CreateContext(worker), -14, "V8CreateContext");
    problems.expectEq(int(host.V8InstallGlobalHook("_marker_", worker)), 0, "V8InstallGlobalHook");
    problems.expectEq(host.V8EmulationScript(worker, u"alert(1)", 1000), -14, "V8EmulationScript");
    problems.expectEq(host.V8ClearContext(worker), -14, "V8ClearContext");
    problems.expect(host.hasLog("V8CreateContext fail: V8 is dead"), "the dead-engine line");
}

// A page worker that runs: its context is made and a script reports through the window.
void expectPageRuns(HostLibrary& host, Problems& problems, LumoDocument* document) {
    LumoWorker* worker = host.worker(document, 0);
    problems.expectEq(host.V8CreateContext(worker), 0, "V8CreateContext of a usable worker");
    host.V8EmulationScript(worker, u"alert('runs ' + document.getElementById('a').textContent)", 5000);
    problems.expect(hasReport(host, "alert|runs text"), "the usable worker's report");
    problems.expectEq(host.V8ReleaseWorker(worker), 0, "V8ReleaseWorker of a usable worker");
}

// Engine and library started, and a page worker with its context on a page of the markup.
LumoWorker* startPageWorker(HostLibrary& host, Problems& problems, const std::u16string& html,
                            LumoDocument** document) {
    host.V8Initialize();
    host.InitializeParser();
    *document = host.page(html);
    LumoWorker* worker = host.worker(*document, 0);
    problems.expectEq(host.V8CreateContext(worker), 0, "V8CreateContext");
    return worker;
}

struct UnusableEngine {
    const char* name;
    void (*beforeWorkers)(HostLibrary&);
    void (*afterWorkers)(HostLibrary&);
    bool laterWorkersRun;
};

const UnusableEngine kUnusableEngines[] = {
    {"never started", [](HostLibrary&) {}, [](HostLibrary&) {}, false},
    {"disposed",
     [](HostLibrary& host) {
         host.V8Initialize();
         host.V8Dispose();
     },
     [](HostLibrary&) {}, false},
    {"started after the workers were made", [](HostLibrary&) {}, [](HostLibrary& host) { host.V8Initialize(); }, true},
};

// Workers made while the engine cannot run are handed out but never usable; their release, and
// FinalizeParser with one still held, work without the engine.
TEST(HostCallOrder, WorkersMadeWhileTheEngineCannotRunAnswerNotReady) {
    lumotest::expectEachInHostProcess(
        kUnusableEngines, [](const UnusableEngine& engine, HostLibrary& host, Problems& problems) {
            engine.beforeWorkers(host);
            problems.expectEq(host.InitializeParser(), 0, "InitializeParser");
            LumoDocument* document = host.page(u"<body><p id=a>text</p></body>");
            LumoWorker* page = host.worker(document, 0);
            LumoWorker* bare = host.worker(nullptr, 1);
            problems.expect(host.hasLog("V8 envirnoment is not ready"), "the not-ready line");
            problems.expect(!host.hasLog("Init Worker success"), "no worker initialised");
            engine.afterWorkers(host);
            expectNotReady(host, problems, page);
            expectNotReady(host, problems, bare);
            problems.expectEq(host.V8ReleaseWorker(page), 0, "V8ReleaseWorker");
            problems.expectEq(host.V8ReleaseWorker(page), -1, "V8ReleaseWorker again");
            if (engine.laterWorkersRun) {
                expectPageRuns(host, problems, document);
                // The isolate a later worker made does not make the earlier one usable.
                expectNotReady(host, problems, bare);
                problems.expect(host.hasLog("V8EmulationScript fail: the worker was made while V8 was not ready"),
                                "the not-ready line of a worker made too early");
            }
            problems.expectEq(host.FinalizeParser(), 0, "FinalizeParser with a worker held");
        });
}

struct PageEnding {
    const char* name;
    void (*end)(HostLibrary&, LumoWorker*);
};

const PageEnding kPageEndings[] = {
    {"cleared and released",
     [](HostLibrary& host, LumoWorker* worker) {
         host.V8ClearContext(worker);
         host.V8ReleaseWorker(worker);
     }},
    {"released without a clear", [](HostLibrary& host, LumoWorker* worker) { host.V8ReleaseWorker(worker); }},
    {"held into FinalizeParser", [](HostLibrary&, LumoWorker*) {}},
};

// The document is unregistered at once, but the page keeps it for its scripts until the worker goes.
TEST(HostCallOrder, APageKeepsItsDocumentAfterReleaseDocument) {
    lumotest::expectEachInHostProcess(
        kPageEndings, [](const PageEnding& ending, HostLibrary& host, Problems& problems) {
            LumoDocument* document = nullptr;
            LumoWorker* worker = startPageWorker(host, problems, u"<body><p id=a>kept</p></body>", &document);
            problems.expectEq(host.ReleaseDocument(document), 0, "ReleaseDocument");
            problems.expectEq(host.ReleaseDocument(document), -1, "ReleaseDocument again");
            problems.expectEq(host.IncParseDocument(u"<p>", -1, document), -1, "IncParseDocument after the release");
            problems.expect(host.GetRootNode(document) == nullptr, "GetRootNode after the release");
            problems.expect(host.worker(document, 0) == nullptr, "no new page worker of it");
            host.V8EmulationScript(worker,
                                   u"var p = document.getElementById('a'); p.appendChild(document.createElement('b'));"
                                   u"alert(p.textContent + p.childNodes.length + document.body.firstChild.id)",
                                   5000);
            problems.expect(hasReport(host, "alert|kept2a"), "the page still reads its document");
            ending.end(host, worker);
            problems.expectEq(host.FinalizeParser(), 0, "FinalizeParser");
        });
}

// A negative size is a bad argument, as a size of 0 is, for every option.
TEST(HostCallOrder, NegativeOptionSizesAreRefused) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        const char names[] = "alpha,beta";
        const int32_t number = 7;
        const struct {
            int option;
            const void* value;
            int size;
            int expected;
        } cases[] = {
            {2, names, -1, -7},   {2, names, INT_MIN, -7}, {2, names, -4096, -7}, {2, names, 0, -7},
            {4, &number, -4, -7}, {42, &number, -1, -7},   {2, names, 10, 0},
        };
        for (const auto& c : cases)
            problems.expectEq(host.SetParserOption(c.option, c.value, c.size), c.expected,
                              "SetParserOption(" + std::to_string(c.option) + ", size " + std::to_string(c.size) + ")");
    });
}

struct StuckCallback {
    const char* name;
    std::chrono::milliseconds blocks;
    bool threadEnds;
};

const StuckCallback kStuckCallbacks[] = {
    {"past both bounds", 3000ms + 2 * lumotest::kPastTheBound, false},
    {"past the reply bound only", 1200ms, true},
};

// FinalizeParser waits at most 1000 ms for the replies and 2000 ms for the thread to end, however
// long a callback blocks. A thread left running keeps what it may reach; the next cycle's workers
// then answer "not ready". A thread that ends within the join leaves a fully working next cycle.
TEST(HostCallOrder, FinalizeParserKeepsItsBoundsBehindABlockedCallback) {
    // The isolate of a thread left running is never disposed: its heap stays to the process's end.
    auto checkLeaks = [](const StuckCallback& stuck) { return stuck.threadEnds; };
    lumotest::expectEachInHostProcess(
        kStuckCallbacks,
        [](const StuckCallback& stuck, HostLibrary& host, Problems& problems) {
            LumoDocument* document = nullptr;
            LumoWorker* page = startPageWorker(host, problems, u"<body><p id=a>text</p></body>", &document);
            host.V8EmulationScript(page, u"alert(document.getElementById('a').textContent)", 5000);
            host.V8CreateContext(host.worker(nullptr, 1));
            host.blockOnLog("Event: EVENT_RELEASE_WORKER", stuck.blocks);
            const auto start = std::chrono::steady_clock::now();
            problems.expectEq(host.FinalizeParser(), 0, "FinalizeParser");
            const auto took = std::chrono::steady_clock::now() - start;
            problems.expect(took < 3000ms + lumotest::kPastTheBound, "FinalizeParser took " + std::to_string((took / 1ms)) + " ms");
            problems.expectEq(host.hasLog("did not end in time, left running"), !stuck.threadEnds, "left-running line");

            problems.expectEq(host.InitializeParser(), 0, "the next InitializeParser");
            LumoDocument* next = host.page(u"<body><p id=a>text</p></body>");
            problems.expect(host.GetRootNode(next) != nullptr, "the next cycle parses");
            if (stuck.threadEnds) {
                expectPageRuns(host, problems, next);
            } else {
                LumoWorker* worker = host.worker(next, 0);
                expectNotReady(host, problems, worker);
                problems.expectEq(host.V8ReleaseWorker(worker), 0, "V8ReleaseWorker in the next cycle");
            }
            problems.expectEq(host.ReleaseDocument(next), 0, "ReleaseDocument in the next cycle");
            problems.expectEq(host.FinalizeParser(), 0, "the next FinalizeParser");
            // The blocked callback returns within this process; the thread it held ends quietly.
            std::this_thread::sleep_until(start + stuck.blocks + 300ms);
        },
        +checkLeaks);
}

// A released handle is not held for the rest of the library's life: no later worker, of this
// cycle or the next, gets it back, and the calls with it answer "not held".
TEST(HostCallOrder, AReleasedWorkerHandleNeverComesBack) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        host.V8Initialize();
        host.InitializeParser();
        LumoWorker* released = host.worker(nullptr, 1);
        problems.expectEq(host.V8ReleaseWorker(released), 0, "the first release");
        auto expectNotHeld = [&](const std::string& when) {
            problems.expectEq(host.V8EmulationScript(released, u"kova_report('released', 'x')", 1000), -1,
                              "V8EmulationScript " + when);
            problems.expectEq(host.V8CreateContext(released), -1, "V8CreateContext " + when);
            problems.expectEq(int(host.V8InstallGlobalHook("_marker_", released)), 0, "V8InstallGlobalHook " + when);
            problems.expectEq(host.V8ClearContext(released), -1, "V8ClearContext " + when);
            problems.expectEq(host.V8ReleaseWorker(released), -1, "V8ReleaseWorker " + when);
        };
        for (int cycle = 0; cycle < 2; ++cycle) {
            for (int i = 0; i < 8; ++i) {
                LumoWorker* later = host.worker(nullptr, 1);
                problems.expect(later != released, "a later worker has the released handle");
                problems.expectEq(host.V8CreateContext(later), 0, "V8CreateContext of a later worker");
                expectNotHeld("after a later worker was made");
                host.V8EmulationScript(later, u"kova_report('later', 'x')", 1000);
                problems.expect(host.V8GetCurrentJSWorkerHandle() == later, "the later worker is the current one");
                problems.expectEq(host.V8ReleaseWorker(later), 0, "V8ReleaseWorker of a later worker");
            }
            host.FinalizeParser();
            host.InitializeParser();
        }
        problems.expect(!hasReport(host, "released|x"), "a script ran through the released handle");
        host.FinalizeParser();
    });
}

struct HostThreadReentry {
    const char* name;
    const char* line;  // a line the host thread logs while it holds the export mutex
    int (*call)(HostLibrary&, LumoWorker*, LumoDocument*);
    int refused;
};

const HostThreadReentry kHostThreadReentries[] = {
    {"V8EmulationScript in TriggerEvent", "TriggerEvent: EVENT_CREATE_CONTEXT",
     [](HostLibrary& host, LumoWorker* worker, LumoDocument*) { return host.V8EmulationScript(worker, u"1", 1000); }, -1},
    {"V8ReleaseWorker in ExitEvent", "ExitEvent: EVENT_CREATE_CONTEXT",
     [](HostLibrary& host, LumoWorker* worker, LumoDocument*) { return host.V8ReleaseWorker(worker); }, -1},
    {"ReleaseDocument in TriggerEvent", "TriggerEvent: EVENT_CREATE_CONTEXT",
     [](HostLibrary& host, LumoWorker*, LumoDocument* document) { return host.ReleaseDocument(document); }, -1},
    {"FinalizeParser in ExitEvent", "ExitEvent: EVENT_CREATE_CONTEXT",
     [](HostLibrary& host, LumoWorker*, LumoDocument*) { return host.FinalizeParser(); }, 0},
    {"V8InitWorker in TriggerEvent", "TriggerEvent: EVENT_CREATE_CONTEXT",
     [](HostLibrary& host, LumoWorker*, LumoDocument*) { return host.worker(nullptr, 1) ? 1 : 0; }, 0},
};

// A log callback on the host's thread, inside a worker export's request, that calls an export
// taking the export mutex is refused with a line instead of waiting for good; the request and the
// library go on.
TEST(HostCallOrder, AnExportCalledFromAHostThreadCallbackIsRefused) {
    lumotest::expectEachInHostProcess(
        kHostThreadReentries, [](const HostThreadReentry& reentry, HostLibrary& host, Problems& problems) {
            alarm(lumotest::kHangSeconds);  // a deadlock ends the process
            LumoDocument* document = nullptr;
            LumoWorker* worker = startPageWorker(host, problems, u"<body><p id=a>text</p></body>", &document);
            int answer = 7;
            host.callOnLog(reentry.line, [&] { answer = reentry.call(host, worker, document); });
            problems.expectEq(host.V8CreateContext(worker), 0, "V8CreateContext around the callback");
            problems.expectEq(answer, reentry.refused, "the refused call");
            problems.expect(host.hasLog("fail: called from a callback inside another export's request"),
                            "the refusal line");
            host.V8EmulationScript(worker, u"alert(document.getElementById('a').textContent)", 5000);
            problems.expect(hasReport(host, "alert|text"), "the worker still runs with its document");
            problems.expectEq(host.FinalizeParser(), 0, "FinalizeParser after the callback");
        });
}

// What a walk's callback sees: it calls FinalizeParser at every node.
struct WalkVisits {
    HostLibrary* host;
    int visits = 0;
    int finalizeAnswers = 0;
};

template <typename Item>
void finalizeInWalk(Item*, void* user) {
    auto* walk = static_cast<WalkVisits*>(user);
    ++walk->visits;
    walk->finalizeAnswers += walk->host->FinalizeParser();
}

struct DomWalk {
    const char* name;
    int (*walk)(HostLibrary&, LumoDocument*, WalkVisits*);
};

const DomWalk kDomWalks[] = {
    {"IterateTagList",
     [](HostLibrary& host, LumoDocument* document, WalkVisits* walk) {
         return host.IterateTagList(document, "p", finalizeInWalk<LumoNode>, walk);
     }},
    {"IterateScriptElement",
     [](HostLibrary& host, LumoDocument* document, WalkVisits* walk) {
         return host.IterateScriptElement(document, finalizeInWalk<LumoScriptElement>, walk);
     }},
};

// FinalizeParser from a DOM walk's callback would free the tables the walk still reads: it is
// refused with a line, the walk visits every item, and the library stays usable.
TEST(HostCallOrder, FinalizeParserInsideADomWalkIsRefused) {
    lumotest::expectEachInHostProcess(kDomWalks, [](const DomWalk& walk, HostLibrary& host, Problems& problems) {
        host.InitializeParser();
        LumoDocument* document =
            host.page(u"<body><p>1</p><script>a</script><p>2</p><script>b</script><p>3</p><script>c</script></body>");
        WalkVisits visits{&host};
        problems.expectEq(walk.walk(host, document, &visits), 0, "the walk's answer");
        problems.expectEq(visits.visits, 3, "items visited");
        problems.expectEq(visits.finalizeAnswers, 0, "FinalizeParser's answers");
        problems.expect(host.hasLog("FinalizeParser fail: called from a callback of a DOM walk"), "the refusal line");
        problems.expect(host.GetRootNode(document) != nullptr, "the document after the walk");
        problems.expectEq(host.ReleaseDocument(document), 0, "ReleaseDocument after the walk");
        problems.expectEq(host.FinalizeParser(), 0, "FinalizeParser after the walk");
    });
}

}  // namespace

// A worker's promise jobs run only within that worker's own script runs: no export without a
// time-out runs them, no other worker's run does, and those of a released worker never run. A job
// comes due after its run ended (Atomics.waitAsync's time-out) and then loops for ever: a request
// that ran it would hang, bounded here by a guard that terminates the script after 10 s.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "emulation/support/hang_guard.h"
#include "emulation/support/host_library.h"
#include "support/slow_machine.h"

namespace {

using lumotest::HostLibrary;
using lumotest::Problems;
using namespace std::chrono_literals;

int rootA, rootB, rootE;

struct Report {
    void* root;
    std::string name;
};

std::mutex reportsMutex;
std::vector<Report> reports;

// The host's collection on a page's alert('collect'), when set.
void (*collectOnAlert)() = nullptr;

// Rows "name|first argument".
void onReport(void* root, const char* name, const char*, std::vector<std::string>* args, intptr_t) {
    const std::string row = std::string(name) + "|" + (args && !args->empty() ? args->front() : "");
    {
        std::lock_guard<std::mutex> lock(reportsMutex);
        reports.push_back({root, row});
    }
    if (row == "alert|collect" && collectOnAlert)
        collectOnAlert();
}

// The roots that reported the row.
std::vector<void*> rootsOf(const std::string& name) {
    std::lock_guard<std::mutex> lock(reportsMutex);
    std::vector<void*> roots;
    for (const Report& report : reports)
        if (report.name == name)
            roots.push_back(report.root);
    return roots;
}

constexpr const char16_t* kJobScript =
    u"var ia = new Int32Array(new SharedArrayBuffer(4));"
    u"Atomics.waitAsync(ia, 0, 0, 200).value.then(function (v) { kova_report('job of A', v); for (;;) {} });"
    u"kova_report('A done', 1)";
constexpr const char* kJobReport = "job of A|timed-out";

// The workers a row's export acts on, made before worker A's job comes due.
struct Scene {
    HostLibrary& host;
    LumoDocument* document = nullptr;  // of page
    LumoWorker* page = nullptr;        // a page worker with its context
    LumoWorker* fresh = nullptr;       // a page worker without one
    LumoWorker* bare = nullptr;        // a worker without a document, without a context
};

struct ExportCase {
    const char* name;
    void (*call)(Scene&);
};

const ExportCase kExports[] = {
    {"V8InitWorker", [](Scene& s) { s.host.V8InitWorker(s.host.page(u"<body></body>"), &rootB, 0, nullptr, 1); }},
    {"V8CreateContext of a page that has its context", [](Scene& s) { s.host.V8CreateContext(s.page); }},
    {"V8CreateContext of a new page", [](Scene& s) { s.host.V8CreateContext(s.fresh); }},
    {"V8CreateContext without a document", [](Scene& s) { s.host.V8CreateContext(s.bare); }},
    {"V8InstallGlobalHook", [](Scene& s) { s.host.V8InstallGlobalHook("hostmarker", s.page); }},
    {"V8ClearContext", [](Scene& s) { s.host.V8ClearContext(s.page); }},
    {"V8ReleaseWorker", [](Scene& s) { s.host.V8ReleaseWorker(s.page); }},
    {"ReleaseDocument", [](Scene& s) { s.host.ReleaseDocument(s.document); }},
    {"V8IdleNotification and V8CleanHeap inside a request",
     [](Scene& s) {
         HostLibrary& host = s.host;
         host.callOnLog("Event: EVENT_CREATE_CONTEXT", [&host] {
             host.V8IdleNotification();
             host.V8CleanHeap();
         });
         host.V8CreateContext(s.bare);
     }},
    {"V8EmulationScript of another worker", [](Scene& s) { s.host.V8EmulationScript(s.page, u"alert('B ran')", 3000); }},
};

// Worker A (without a document) queues its job and ends; A is released, or kept, while the job
// comes due. A request that only pumps the engine's tasks (a document's release) lets the job be
// queued; then the row's export runs, then a new page's context and run.
void expectJobNeverRunsOutsideItsWorkersRuns(const ExportCase& row, bool releaseA, HostLibrary& host,
                                             Problems& problems) {
    host.V8Initialize();
    host.InitializeParser();
    host.RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(onReport), 0);
    Scene scene{host};
    scene.document = host.page(u"<body></body>");
    scene.page = host.V8InitWorker(scene.document, &rootB, 0, nullptr, 1);
    host.V8CreateContext(scene.page);
    scene.fresh = host.V8InitWorker(host.page(u"<body></body>"), &rootB, 0, nullptr, 1);
    scene.bare = host.V8InitWorker(nullptr, &rootB, 1, nullptr, 1);
    LumoDocument* pump = host.page(u"<body></body>");

    LumoWorker* a = host.V8InitWorker(nullptr, &rootA, 1, nullptr, 1);
    host.V8CreateContext(a);
    host.V8EmulationScript(a, kJobScript, 1000);
    problems.expectEq(rootsOf("A done|1").size(), 1u, "A's script reports");
    if (releaseA)
        host.V8ReleaseWorker(a);
    std::this_thread::sleep_for(500ms);
    host.ReleaseDocument(pump);

    auto guarded = [&](const std::string& what, const std::function<void()>& call) {
        problems.expect(!lumotest::neededTermination(host.V8TerminateExecution, call), what + " hung in page code");
    };
    guarded(row.name, [&] { row.call(scene); });
    LumoWorker* e = host.V8InitWorker(host.page(u"<body></body>"), &rootE, 0, nullptr, 1);
    guarded("V8CreateContext of the next page", [&] { host.V8CreateContext(e); });
    guarded("the next page's run", [&] { host.V8EmulationScript(e, u"alert('E ran')", 3000); });
    problems.expectEq(rootsOf("alert|E ran").size(), 1u, "the next page's report");
    problems.expect(rootsOf(kJobReport).empty(), "A's job ran outside A's runs");

    if (!releaseA) {
        const auto start = std::chrono::steady_clock::now();
        guarded("A's next run", [&] { host.V8EmulationScript(a, u"kova_report('A again', 1)", 1000); });
        problems.expect(std::chrono::steady_clock::now() - start < 1s + lumotest::kPastTheBound,
                        "A's next run ends at its time-out");
        problems.expect(rootsOf(kJobReport) == std::vector<void*>{&rootA}, "A's job runs within A's next run, as A");
    }
    guarded("FinalizeParser", [&] { host.FinalizeParser(); });
    problems.expect(!releaseA || rootsOf(kJobReport).empty(), "the released worker's job ran");
}

TEST(WorkerPromiseJobs, AReleasedWorkersJobNeverRuns) {
    lumotest::expectEachInHostProcess(kExports, [](const ExportCase& row, HostLibrary& host, Problems& problems) {
        expectJobNeverRunsOutsideItsWorkersRuns(row, true, host, problems);
    });
}

TEST(WorkerPromiseJobs, ALiveWorkersJobWaitsForItsNextRun) {
    lumotest::expectEachInHostProcess(kExports, [](const ExportCase& row, HostLibrary& host, Problems& problems) {
        expectJobNeverRunsOutsideItsWorkersRuns(row, false, host, problems);
    });
}

struct TerminatedRun {
    const char* name;
    const char16_t* script;
};

const TerminatedRun kTerminatedRuns[] = {
    {"a reaction job", u"Promise.resolve().then(function () { kova_report('late', 1); }); for (;;) {}"},
    {"an async function's continuation", u"(async function () { await 0; kova_report('late', 1); })(); for (;;) {}"},
    {"a job queued by a job", u"Promise.resolve().then(function () { Promise.resolve().then(function () {"
                              u" kova_report('late', 1); }); for (;;) {} });"},
};

// Jobs still queued when a run is terminated are dropped: the next run, and every request after it,
// never starts them.
TEST(WorkerPromiseJobs, JobsLeftByATerminatedRunNeverStart) {
    lumotest::expectEachInHostProcess(kTerminatedRuns, [](const TerminatedRun& run, HostLibrary& host, Problems& problems) {
        host.V8Initialize();
        host.InitializeParser();
        host.RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(onReport), 0);
        LumoWorker* worker = host.V8InitWorker(nullptr, &rootA, 1, nullptr, 1);
        host.V8CreateContext(worker);
        host.V8EmulationScript(worker, run.script, 300);
        host.V8EmulationScript(worker, u"Promise.resolve().then(function () { kova_report('next', 1); })", 3000);
        problems.expectEq(rootsOf("next|1").size(), 1u, "the next run's own job");
        host.V8ClearContext(worker);
        host.FinalizeParser();
        problems.expect(rootsOf("late|1").empty(), "a job of the terminated run ran");
    });
}

struct OtherWorker {
    const char* name;
    bool released;
};

const OtherWorker kOtherWorkers[] = {{"released", true}, {"live", false}};

// Worker A's finalization callbacks, queued as B's run collects A's dropped objects, are ended
// unrun within B's run; B's own callbacks of the same run are called.
TEST(WorkerPromiseJobs, AnotherWorkersFinalizationCallbacksDoNotRunInARun) {
    lumotest::expectEachInHostProcess(kOtherWorkers, [](const OtherWorker& other, HostLibrary& host, Problems& problems) {
        host.V8Initialize();
        host.InitializeParser();
        host.RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(onReport), 0);
        const char16_t* registering = u"var registry = new FinalizationRegistry(function (held) { alert(held); });"
                                      u"(function () { for (var i = 0; i < 5; i++) registry.register({}, NAME); })();";
        auto named = [&](const std::u16string& name) {
            std::u16string script = registering;
            return script.replace(script.find(u"NAME"), 4, u"'" + name + u"'");
        };
        LumoWorker* a = host.V8InitWorker(host.page(u"<body></body>"), &rootA, 0, nullptr, 1);
        host.V8CreateContext(a);
        host.V8EmulationScript(a, named(u"cleaned for A").c_str(), 3000);
        if (other.released)
            host.V8ReleaseWorker(a);
        LumoWorker* b = host.V8InitWorker(host.page(u"<body></body>"), &rootB, 0, nullptr, 1);
        host.V8CreateContext(b);
        collectOnAlert = host.V8CleanHeap;
        const std::u16string run = named(u"cleaned for B") + u"alert('collect');";
        problems.expect(!lumotest::neededTermination(host.V8TerminateExecution, [&] { host.V8EmulationScript(b, run.c_str(), 3000); }),
                        "B's run hung");
        problems.expect(rootsOf("alert|cleaned for A").empty(), "A's callbacks ran in B's run");
        problems.expect(!rootsOf("alert|cleaned for B").empty(), "B's own callbacks");
        host.FinalizeParser();
    });
}

}  // namespace

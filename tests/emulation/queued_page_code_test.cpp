// Page code that the engine queues outside a script (finalization callbacks) runs within the
// time-out of the script run that queued it, is not started again once ended, and never holds a
// request that has no time-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "emulation/support/dlopen_library.h"
#include "emulation/support/host_library.h"
#include "support/slow_machine.h"

namespace {

using lumotest::HostLibrary;
using lumotest::Problems;
using namespace std::chrono_literals;

// The host's own record: reports, and the log line on which it asks for a full collection once.
struct Record {
    std::mutex mutex;
    std::vector<std::string> reports;
    std::string collectOnLog;
};

Record& record() {
    static Record shared;
    return shared;
}

void collectGarbage() { LUMO_DL(V8CleanHeap)(); }

// A page's alert('collect') has the host collect the heap from within the script.
void onReport(void*, const char* name, const char*, std::vector<std::string>* args, intptr_t) {
    const std::string first = args && !args->empty() ? args->front() : "";
    {
        std::lock_guard<std::mutex> lock(record().mutex);
        record().reports.push_back(std::string(name) + "|" + first);
    }
    if (first == "collect")
        collectGarbage();
}

void onLog(int, const char16_t* text, const char*, int, intptr_t) {
    std::string line;
    for (; text && *text; ++text)
        line.push_back(static_cast<char>(*text));
    bool collect = false;
    {
        std::lock_guard<std::mutex> lock(record().mutex);
        collect = !record().collectOnLog.empty() && line == record().collectOnLog;
        if (collect)
            record().collectOnLog.clear();
    }
    if (collect)
        collectGarbage();
}

bool hasReport(const std::string& row) {
    std::lock_guard<std::mutex> lock(record().mutex);
    return std::find(record().reports.begin(), record().reports.end(), row) != record().reports.end();
}

// How long call took. A call still running after 30 s ends the process with a line saying so: the
// request it waits for may never be answered.
template <typename Call>
std::chrono::milliseconds timed(const std::string& what, Call call) {
    const auto start = std::chrono::steady_clock::now();
    std::packaged_task<void()> task(call);
    std::future<void> done = task.get_future();
    std::thread(std::move(task)).detach();
    if (done.wait_for(30s) != std::future_status::ready) {
        std::fprintf(stderr, "%s did not return within 30 s\n", what.c_str());
        std::_Exit(1);
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

std::string ms(std::chrono::milliseconds took) { return std::to_string(took.count()) + " ms"; }

// A page registering `objects` objects that it drops at once, with a cleanup callback of `body`.
std::u16string registeringScript(const std::u16string& body, int objects, bool collect) {
    std::u16string count;
    for (char digit : std::to_string(objects))
        count.push_back(static_cast<char16_t>(digit));
    return u"var registry = new FinalizationRegistry(function (held) { " + body +
           u" });\n"
           u"(function () { for (var i = 0; i < " +
           count + u"; i++) registry.register({}, i); })();\n" + (collect ? u"alert('collect');\n" : u"") +
           u"alert('registered');";
}

LumoWorker* startPageWorker(HostLibrary& host, Problems& problems) {
    LumoWorker* worker = host.worker(host.page(u"<body></body>"), 0);
    problems.expectEq(host.V8CreateContext(worker), 0, "V8CreateContext");
    return worker;
}

void startLibrary(HostLibrary& host) {
    host.V8Initialize();
    host.InitializeParser();
    host.RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(onReport), 0);
    host.RegisterEvent(LUMO_EVENT_LOG, reinterpret_cast<LumoEventCallback>(onLog), 0);
}

// The run queues nothing more: it ends well within its time-out.
void expectNextRunInTime(HostLibrary& host, Problems& problems, LumoWorker* worker) {
    const auto took = timed("the next V8EmulationScript", [&] { host.V8EmulationScript(worker, u"alert('next')", 5000); });
    problems.expect(took < 2500ms, "the next run (time-out 5000 ms) took " + ms(took));
    problems.expect(hasReport("alert|next"), "the next run's report");
}

void expectFinalizeInTime(HostLibrary& host, Problems& problems) {
    int result = -1;
    const auto took = timed("FinalizeParser", [&] { result = host.FinalizeParser(); });
    problems.expectEq(result, 0, "FinalizeParser");
    problems.expect(took < lumotest::kPastTheBound, "FinalizeParser took " + ms(took));
}

struct CleanupCase {
    const char* name;
    const char16_t* callback;
    int objects;
    bool callbacksEnd;
};

const CleanupCase kCleanups[] = {
    {"endless callbacks, 10 objects", u"for (;;) {}", 10, false},
    {"endless callbacks, 300 objects", u"for (;;) {}", 300, false},
    {"callbacks that end", u"alert('cleaned ' + held);", 3, true},
};

// The callbacks share the run's time-out of 1000 ms: the run returns soon after it, ended
// callbacks are dropped, and callbacks that end in time are all called.
TEST(QueuedPageCode, FinalizationCallbacksShareTheTimeOutOfTheRunThatQueuedThem) {
    lumotest::expectEachInHostProcess(kCleanups, [](const CleanupCase& cleanup, HostLibrary& host, Problems& problems) {
        startLibrary(host);
        LumoWorker* worker = startPageWorker(host, problems);
        const std::u16string script = registeringScript(cleanup.callback, cleanup.objects, true);
        const auto took = timed("V8EmulationScript", [&] { host.V8EmulationScript(worker, script.c_str(), 1000); });
        problems.expect(took < 1000ms + lumotest::kPastTheBound, "the run (time-out 1000 ms) took " + ms(took));
        problems.expect(hasReport("alert|registered"), "the script's report");
        if (cleanup.callbacksEnd) {
            for (const char* row : {"alert|cleaned 0", "alert|cleaned 1", "alert|cleaned 2"})
                problems.expect(hasReport(row), std::string("the callback's report ") + row);
        }
        expectNextRunInTime(host, problems, worker);
        expectFinalizeInTime(host, problems);
    });
}

// A collection that a log callback asks for while a second worker's context is made queues the
// first page's endless callbacks: the request, which has no time-out, ends them unrun.
TEST(QueuedPageCode, ContextCreationEndsQueuedCallbacksUnrun) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        startLibrary(host);
        LumoWorker* first = startPageWorker(host, problems);
        const std::u16string script = registeringScript(u"for (;;) {}", 10, false);
        host.V8EmulationScript(first, script.c_str(), 1000);
        problems.expect(hasReport("alert|registered"), "the script's report");

        {
            std::lock_guard<std::mutex> lock(record().mutex);
            record().collectOnLog = "Event: EVENT_CREATE_CONTEXT";
        }
        LumoWorker* second = host.worker(host.page(u"<body></body>"), 0);
        int created = -1;
        const auto took = timed("V8CreateContext", [&] { created = host.V8CreateContext(second); });
        problems.expectEq(created, 0, "V8CreateContext of the second worker");
        problems.expect(took < lumotest::kPastTheBound, "V8CreateContext took " + ms(took));

        expectNextRunInTime(host, problems, first);
        expectFinalizeInTime(host, problems);
    });
}

}  // namespace

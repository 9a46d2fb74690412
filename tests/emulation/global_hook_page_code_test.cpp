// Installing the global hook runs no page code: a page's getters, setters and conversions under the
// marker name, on the global or on its prototypes, or on "__proto__", never run inside
// V8CreateContext or V8InstallGlobalHook, which have no time-out. Each would loop for ever; a guard
// terminates the script after 10 s, and the test asserts it was not needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "emulation/support/hang_guard.h"
#include "emulation/support/host_library.h"

namespace {

using lumotest::HostLibrary;

// The exports that would meet the page's code, on the page's worker or on a second page's: 0 when
// the export gave its answer (V8InstallGlobalHook's 1 says the request was answered).
int createThePageAgain(HostLibrary& host, LumoWorker* page, LumoWorker*) { return host.V8CreateContext(page); }
int createASecondPage(HostLibrary& host, LumoWorker*, LumoWorker* second) { return host.V8CreateContext(second); }
int installOnThePage(HostLibrary& host, LumoWorker* page, LumoWorker*) {
    return host.V8InstallGlobalHook("hostmarker", page) == 1 ? 0 : -1;
}

struct PageFirst {
    const char* name;
    const char16_t* script;
    int (*call)(HostLibrary&, LumoWorker* page, LumoWorker* second);
};

constexpr const char16_t* kEndlessProtoGetter =
    u"Object.defineProperty(Object.prototype, '__proto__', { get: function () { for (;;) {} }, set: function (v) {} });";
constexpr const char16_t* kEndlessProtoSetter =
    u"Object.defineProperty(Object.prototype, '__proto__', { get: function () { return null; }, set: function (v) { for (;;) {} } });";

const PageFirst kPages[] = {
    {"a marker object with an endless toString: the worker's next V8CreateContext",
     u"window._GLOBAL_HOOK_OBJECT_EXIST_ = { toString: function () { for (;;) {} } };", createThePageAgain},
    {"an endless getter of the marker on the window: V8InstallGlobalHook",
     u"Object.defineProperty(window, 'hostmarker', { get: function () { for (;;) {} } });", installOnThePage},
    {"an endless setter of the marker on Object.prototype: V8InstallGlobalHook",
     u"Object.defineProperty(Object.prototype, 'hostmarker', { set: function (v) { for (;;) {} } });", installOnThePage},
    {"an endless __proto__ getter on Object.prototype: V8InstallGlobalHook", kEndlessProtoGetter, installOnThePage},
    {"an endless __proto__ getter on Object.prototype: V8CreateContext of a second page", kEndlessProtoGetter,
     createASecondPage},
    {"an endless __proto__ setter on Object.prototype: V8InstallGlobalHook", kEndlessProtoSetter, installOnThePage},
    {"an endless __proto__ setter on Object.prototype: V8CreateContext of a second page", kEndlessProtoSetter,
     createASecondPage},
};

TEST(GlobalHookPageCode, InstallingTheHookRunsNoPageCode) {
    lumotest::expectEachInHostProcess(kPages, [](const PageFirst& row, HostLibrary& host, lumotest::Problems& problems) {
        host.V8Initialize();
        host.InitializeParser();
        LumoWorker* page = host.worker(host.page(u"<body></body>"), 0);
        problems.expectEq(host.V8CreateContext(page), 0, "V8CreateContext");
        host.V8EmulationScript(page, row.script, 2000);
        LumoWorker* second = host.worker(host.page(u"<body></body>"), 0);
        int answer = -2;
        problems.expect(!lumotest::neededTermination(host.V8TerminateExecution, [&] { answer = row.call(host, page, second); }),
                        "the export hung in page code");
        problems.expectEq(answer, 0, "the export's answer");
        host.V8EmulationScript(page, u"alert('after')", 2000);
        const std::vector<std::string> reports = host.reports();
        problems.expect(std::find(reports.begin(), reports.end(), "alert|after") != reports.end(), "the page runs on");
        host.FinalizeParser();
    });
}

// The hook the library spliced is known as its own: a page value put under the marker later neither
// counts as the marker nor brings a second hook object into the chain.
TEST(GlobalHookPageCode, APageValueUnderTheMarkerLeavesTheSplicedHook) {
    lumotest::expectInHostProcess([](HostLibrary& host, lumotest::Problems& problems) {
        host.V8Initialize();
        host.InitializeParser();
        LumoWorker* page = host.worker(host.page(u"<body></body>"), 0);
        host.V8CreateContext(page);
        problems.expectEq(int(host.V8InstallGlobalHook("hostmarker", page)), 1, "the first installation");
        host.V8EmulationScript(page, u"var hook = Object.getPrototypeOf(Object.getPrototypeOf(Object.getPrototypeOf(window)));"
                                     u"window.hostmarker = { toString: function () { return 'false'; } };", 2000);
        problems.expectEq(int(host.V8InstallGlobalHook("hostmarker", page)), 1, "the second installation");
        host.V8EmulationScript(page, u"alert([typeof hostmarker, Object.getPrototypeOf(Object.getPrototypeOf("
                                     u"Object.getPrototypeOf(window))) === hook].join())", 2000);
        const std::vector<std::string> reports = host.reports();
        problems.expect(std::find(reports.begin(), reports.end(), "alert|object,true") != reports.end(),
                        "the page's value and the one hook stay");
        host.FinalizeParser();
    });
}

}  // namespace

// FinalizeParser with thousands of live page workers: their releases cost time linear in their
// number and nothing blocks, so every release and the thread's end are waited for; no thread is
// left running beside the next cycle, whose workers run at once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <unistd.h>

#include "emulation/support/host_library.h"

namespace {

using lumotest::HostLibrary;
using lumotest::Problems;

constexpr int kWorkers = 3000;

TEST(FinalizeManyWorkers, ReleasesEveryWorkerAndEndsTheThreadBeforeTheNextCycle) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        alarm(1200);  // a hang ends the process
        host.V8Initialize();
        host.InitializeParser();
        LumoDocument* document = host.page(u"<body><p id=a>shared</p></body>");
        int made = 0;
        for (int i = 0; i < kWorkers; ++i)
            made += host.V8CreateContext(host.worker(document, 0)) == 0;
        problems.expectEq(made, kWorkers, "page workers with a context");

        const auto start = std::chrono::steady_clock::now();
        problems.expectEq(host.FinalizeParser(), 0, "FinalizeParser");
        const auto took = std::chrono::steady_clock::now() - start;
        std::cerr << "FinalizeParser with " << kWorkers << " workers: "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms\n";
        problems.expect(!host.hasLog("left running"), "no emulation thread left running");

        problems.expectEq(host.InitializeParser(), 0, "the next cycle's InitializeParser");
        LumoWorker* worker = host.worker(host.page(u"<body><p id=a>next</p></body>"), 0);
        problems.expectEq(host.V8CreateContext(worker), 0, "the next cycle's V8CreateContext");
        host.V8EmulationScript(worker, u"alert(document.getElementById('a').textContent)", 10000);
        const std::vector<std::string> reports = host.reports();
        problems.expect(!reports.empty() && reports.back() == "alert|next", "the next cycle's script runs");
        problems.expectEq(host.FinalizeParser(), 0, "the next cycle's FinalizeParser");
        problems.expect(!host.hasLog("left running"), "no thread left running at the next cycle's end");
    });
}

}  // namespace

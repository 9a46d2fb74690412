// The emulation thread's log lines come while the host's thread waits inside an export, so a log
// callback may walk the host's documents there while the host's own thread walks or releases them
// after the export. Each line of the emulation thread is checked a little after it came (time for
// a host that had gone on to be seen), while the callback walks a document the host holds.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "emulation/support/host_library.h"

namespace {

using lumotest::HostLibrary;
using lumotest::Problems;

HostLibrary* host;
std::thread::id hostThread;
std::atomic<int> exportsRunning{0};
std::atomic<LumoDocument*> walked{nullptr};
std::mutex outsideMutex;
std::vector<std::string> outside;  // lines of the emulation thread that came while no export ran

void walk(LumoDocument* document) {
    int nodes = 0;
    for (LumoNode* node = host->GetRootNode(document); node && nodes < 100; node = host->GetNextNode(node, 1))
        ++nodes;
}

void onLog(int, const char16_t* text, const char*, int, intptr_t) {
    if (std::this_thread::get_id() == hostThread)
        return;
    std::string line;
    for (; text && *text; ++text)
        line.push_back(static_cast<char>(*text));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (LumoDocument* document = walked)
        walk(document);
    if (exportsRunning == 0) {
        std::lock_guard<std::mutex> lock(outsideMutex);
        outside.push_back(line);
    }
}

struct Step {
    const char* name;
    void (*call)();
};

LumoDocument* document;
LumoWorker* worker;

// Every worker request, the document's release and the start and end of a cycle, in a host's order.
const Step kSteps[] = {
    {"InitializeParser", [] { host->InitializeParser(); }},
    {"CreateDocument", [] { walked = document = host->page(u"<body><p>a</p><p>b</p></body>"); }},
    {"V8InitWorker", [] { worker = host->worker(document, 0); }},
    {"V8CreateContext", [] { host->V8CreateContext(worker); }},
    {"V8InstallGlobalHook", [] { host->V8InstallGlobalHook("hostmarker", worker); }},
    {"V8EmulationScript", [] { host->V8EmulationScript(worker, u"document.body.appendChild(document.createElement('i'))", 3000); }},
    {"V8EmulationScript ended by its time-out", [] { host->V8EmulationScript(worker, u"for (;;) {}", 200); }},
    {"V8ClearContext", [] { host->V8ClearContext(worker); }},
    {"V8ReleaseWorker", [] { host->V8ReleaseWorker(worker); }},
    {"ReleaseDocument", [] {
         walked = nullptr;
         host->ReleaseDocument(document);
     }},
    {"FinalizeParser", [] { host->FinalizeParser(); }},
};

TEST(EmulationThreadLog, EveryLineComesWhileTheHostWaitsInsideAnExport) {
    lumotest::expectInHostProcess([](HostLibrary& library, Problems& problems) {
        host = &library;
        hostThread = std::this_thread::get_id();
        library.RegisterEvent(LUMO_EVENT_LOG, reinterpret_cast<LumoEventCallback>(onLog), 0);
        library.V8Initialize();
        for (const Step& step : kSteps) {
            ++exportsRunning;
            step.call();
            --exportsRunning;
            // What the emulation thread logs now, the host's thread would race: it walks here.
            if (LumoDocument* document = walked)
                walk(document);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            std::lock_guard<std::mutex> lock(outsideMutex);
            for (const std::string& line : outside)
                problems.expect(false, std::string("after ") + step.name + ": \"" + line + "\" came outside the export");
            outside.clear();
        }
    });
}

}  // namespace

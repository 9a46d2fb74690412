// Handles a host let go of: documents, nodes, script elements and workers are never handed out
// again, so a released handle answers "not held" whatever is made later, in this library cycle
// or a later one; and nothing is kept of released handles, so the heap in use stays flat however
// many pages and workers a host runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "emulation/support/dlopen_library.h"
#include "emulation/support/heap_in_use.h"
#include "emulation/support/host_library.h"

namespace {

using lumotest::HostLibrary;
using lumotest::Problems;

const char16_t kPage[] =
    u"<html><body><p id=p>text</p><script src='a.js'></script><script>alert(1)</script></body></html>";

template <typename Item>
void collect(Item* item, void* user) {
    static_cast<std::vector<Item*>*>(user)->push_back(item);
}

// What the host was handed for one document.
struct Handed {
    LumoDocument* document = nullptr;
    std::vector<LumoNode*> nodes;  // every node, root first
    std::vector<LumoScriptElement*> scripts;
};

Handed handOut(LumoDocument* document) {
    Handed handed{document};
    for (LumoNode* node = LUMO_DL(GetRootNode)(document); node; node = LUMO_DL(GetNextNode)(node, 2))
        handed.nodes.push_back(node);
    LUMO_DL(IterateScriptElement)(document, collect<LumoScriptElement>, &handed.scripts);
    return handed;
}

template <typename T>
bool shares(const std::vector<T*>& a, const std::vector<T*>& b) {
    return std::any_of(a.begin(), a.end(), [&](T* x) { return std::find(b.begin(), b.end(), x) != b.end(); });
}

// Every export's "not held" answer for what was released, and nothing done to the live page.
void expectNotHeld(const Handed& stale, const Handed& live, Problems& problems, const std::string& when) {
    problems.expect(stale.document != live.document && !shares(stale.nodes, live.nodes) &&
                        !shares(stale.scripts, live.scripts),
                    when + ": a released handle was handed out again");
    problems.expectEq(LUMO_DL(ReleaseDocument)(stale.document), -1, when + ": ReleaseDocument");
    problems.expect(!LUMO_DL(GetRootNode)(stale.document), when + ": GetRootNode");
    std::u16string text;
    for (LumoNode* node : stale.nodes) {
        problems.expectEq(LUMO_DL(GetNodeName)(node, &text), -1, when + ": GetNodeName");
        problems.expect(!LUMO_DL(GetNextNode)(node, 2), when + ": GetNextNode");
    }
    for (LumoScriptElement* script : stale.scripts) {
        problems.expectEq(LUMO_DL(SetIsExecuted)(script, 1), -1, when + ": SetIsExecuted");
        problems.expectEq(LUMO_DL(GetSrc)(script, &text), -1, when + ": GetSrc");
    }
    for (LumoScriptElement* script : live.scripts)
        problems.expectEq(int(LUMO_DL(IsExecuted)(script)), 0, when + ": a live script element was marked executed");
    problems.expect(LUMO_DL(GetRootNode)(live.document) != nullptr, when + ": the live document is still held");
}

// Rounds of a page released and the next one made, in several library cycles: no stale handle of
// an earlier round or cycle answers as the later page's.
TEST(ReleasedHandles, DocumentNodeAndScriptHandlesNeverComeBack) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        host.InitializeParser();
        std::vector<Handed> released;
        for (int cycle = 0; cycle < 5; ++cycle) {
            for (int round = 0; round < 20; ++round) {
                Handed page = handOut(host.page(kPage));
                problems.expectEq(page.scripts.size(), size_t(2), "script elements");
                for (const Handed& stale : released)
                    expectNotHeld(stale, page, problems, "cycle " + std::to_string(cycle));
                problems.expectEq(host.ReleaseDocument(page.document), 0, "ReleaseDocument");
                released.push_back(page);
            }
            host.FinalizeParser();
            host.InitializeParser();
        }
        host.FinalizeParser();
    });
}

// One page as a host runs it: document, page worker and context, a script, the facts, the walk,
// the release; its handles kept to be asked about later.
void runPage(HostLibrary& host, std::vector<LumoWorker*>& workers, std::vector<LumoDocument*>& documents) {
    LumoDocument* document = host.page(kPage);
    LumoWorker* worker = host.worker(document, 0);
    host.V8CreateContext(worker);
    host.V8EmulationScript(worker, u"document.getElementById('p').title = 'x'", 5000);
    std::u16string text;
    LUMO_DL(GetOnloadScript)(document, &text);
    for (LumoNode* node = LUMO_DL(GetRootNode)(document); node; node = LUMO_DL(GetNextNode)(node, 2))
        LUMO_DL(GetNodeName)(node, &text);
    host.V8ClearContext(worker);
    host.V8ReleaseWorker(worker);
    host.ReleaseDocument(document);
    workers.push_back(worker);
    documents.push_back(document);
}

void runBareWorker(HostLibrary& host, std::vector<LumoWorker*>& workers, std::vector<LumoDocument*>&) {
    LumoWorker* worker = host.worker(nullptr, 1);
    host.V8ReleaseWorker(worker);
    workers.push_back(worker);
}

struct ManyRuns {
    const char* name;
    void (*run)(HostLibrary&, std::vector<LumoWorker*>&, std::vector<LumoDocument*>&);
    int count;
};

const ManyRuns kManyRuns[] = {
    {"pages", runPage, 4000},
    {"bare workers", runBareWorker, 40000},
};

// A record of each released handle kept 48 bytes or more per worker; what is allowed here is the
// engine's own swing from one moment of its collector to another.
constexpr size_t kBytesPerRunAllowed = 24;

TEST(ReleasedHandles, TheHeapStaysFlatAcrossManyReleasedPagesAndWorkers) {
    lumotest::expectEachInHostProcess(kManyRuns, [](const ManyRuns& c, HostLibrary& host, Problems& problems) {
        host.V8Initialize();
        host.InitializeParser();
        // The test's own records would grow with every line.
        LUMO_DL(UnregisterEvent)(LUMO_EVENT_LOG);
        LUMO_DL(UnregisterEvent)(LUMO_EVENT_BEHAVIOR_REPORT);
        std::vector<LumoWorker*> workers, warmUpWorkers;
        std::vector<LumoDocument*> documents, warmUpDocuments;
        workers.reserve(c.count);
        documents.reserve(c.count);
        for (int i = 0; i < 200; ++i)
            c.run(host, warmUpWorkers, warmUpDocuments);
        const size_t before = lumotest::heapInUse();
        for (int i = 0; i < c.count; ++i)
            c.run(host, workers, documents);
        const size_t after = lumotest::heapInUse();
        problems.expect(after < before + c.count * kBytesPerRunAllowed,
                        "the heap grew from " + std::to_string(before) + " to " + std::to_string(after) + " bytes");
        for (int cycle = 0; cycle < 2; ++cycle) {
            for (LumoWorker* worker : workers) {
                if (host.V8ReleaseWorker(worker) != -1 || host.V8CreateContext(worker) != -1 ||
                    host.V8InstallGlobalHook("_marker_", worker) != 0) {
                    problems.expect(false, "a released worker handle is held, cycle " + std::to_string(cycle));
                    break;
                }
            }
            for (LumoDocument* document : documents) {
                if (host.ReleaseDocument(document) != -1 || host.GetRootNode(document)) {
                    problems.expect(false, "a released document handle is held, cycle " + std::to_string(cycle));
                    break;
                }
            }
            host.FinalizeParser();
            host.InitializeParser();
            host.worker(nullptr, 1);
        }
        host.FinalizeParser();
    });
}

// Before a cycle's first worker the engine has no emulation thread to ask; a handle that is not
// held still answers -1, not the engine's "not ready".
TEST(ReleasedHandles, WorkerHandlesNotHeldAnswerNotHeldBeforeACyclesFirstWorker) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        host.V8Initialize();
        int garbage = 0;
        LumoWorker* released = nullptr;
        for (int cycle = 0; cycle < 2; ++cycle) {
            host.InitializeParser();
            const struct {
                const char* name;
                LumoWorker* handle;
            } handles[] = {{"null", nullptr}, {"garbage", reinterpret_cast<LumoWorker*>(&garbage)},
                           {"released in the cycle before", released}};
            for (const auto& h : handles) {  // (the first cycle's released handle is null)
                const std::string what = std::string(h.name) + ", cycle " + std::to_string(cycle);
                problems.expectEq(host.V8CreateContext(h.handle), -1, what + ": V8CreateContext");
                problems.expectEq(host.V8ClearContext(h.handle), -1, what + ": V8ClearContext");
            }
            released = host.worker(nullptr, 1);
            host.V8ReleaseWorker(released);
            host.FinalizeParser();
        }
    });
}

}  // namespace

// Handles as the host holds them: a document's handle is its root node's from CreateDocument on,
// before GetRootNode as after it; and the behaviour root of the worker served last is answered by
// its never-reused handle, so a worker made where a released one lived is not taken for it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "emulation/support/dlopen_library.h"
#include "emulation/support/host_library.h"

namespace {

using lumotest::HostLibrary;
using lumotest::Problems;

struct RootProbe {
    const char* name;
    intptr_t (*ask)(LumoDocument*);
    intptr_t answer;  // -99: only the same before and after GetRootNode
};

LumoNode* asNode(LumoDocument* document) { return reinterpret_cast<LumoNode*>(document); }

const RootProbe kRootProbes[] = {
    {"GetNodeType", [](LumoDocument* d) -> intptr_t { return LUMO_DL(GetNodeType)(asNode(d)); }, 9},
    {"GetNodeName",
     [](LumoDocument* d) -> intptr_t {
         std::u16string name;
         return LUMO_DL(GetNodeName)(asNode(d), &name) == 0 && name == u"#document";
     },
     1},
    {"IsNodeInDocument", [](LumoDocument* d) -> intptr_t { return LUMO_DL(IsNodeInDocument)(asNode(d)); }, 1},
    {"GetNextNode step 5",
     [](LumoDocument* d) -> intptr_t { return LUMO_DL(GetNextNode)(asNode(d), 5) != nullptr; }, 1},
    {"GetNextNode step 2",
     [](LumoDocument* d) -> intptr_t { return LUMO_DL(GetNextNode)(asNode(d), 2) != nullptr; }, 1},
    {"GetNextNode step 0", [](LumoDocument* d) -> intptr_t { return LUMO_DL(GetNextNode)(asNode(d), 0) != nullptr; },
     0},
    {"the first child's parent",
     [](LumoDocument* d) -> intptr_t {
         return LUMO_DL(GetNextNode)(LUMO_DL(GetNextNode)(asNode(d), 5), 0) == asNode(d);
     },
     1},
    {"GetNodeAttrCount", [](LumoDocument* d) -> intptr_t { return LUMO_DL(GetNodeAttrCount)(asNode(d)); }, 0},
    {"GetNodePosition", [](LumoDocument* d) -> intptr_t { return LUMO_DL(GetNodePosition)(asNode(d)); }, -99},
    {"GetNodeContent",
     [](LumoDocument* d) -> intptr_t {
         std::u16string text;
         return LUMO_DL(GetNodeContent)(asNode(d), &text);
     },
     -1},
};

TEST(DocumentHandle, IsItsRootNodesBeforeGetRootNodeAsAfter) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        host.InitializeParser();
        LumoDocument* document = host.page(u"<body><p id=a>text</p></body>");
        std::vector<intptr_t> before;
        for (const RootProbe& probe : kRootProbes)
            before.push_back(probe.ask(document));
        problems.expect(host.GetRootNode(document) == asNode(document), "GetRootNode answers the document's handle");
        for (size_t i = 0; i < std::size(kRootProbes); ++i) {
            const RootProbe& probe = kRootProbes[i];
            problems.expectEq(before[i], probe.ask(document), std::string(probe.name) + ": before and after");
            if (probe.answer != -99)
                problems.expectEq(before[i], probe.answer, std::string(probe.name) + " before GetRootNode");
        }
        problems.expectEq(host.ReleaseDocument(document), 0, "ReleaseDocument");
        problems.expectEq(LUMO_DL(GetNodeType)(asNode(document)), -1, "GetNodeType once released");
        host.FinalizeParser();
    });
}

constexpr int kRounds = 50;

// Worker A is served, then released; worker B, made next (where A's memory was), asks for the
// behaviour root in its V8InitWorker's line before the emulation thread served it.
TEST(BehaviorRootHandle, IsNotAnsweredForAReleasedWorkersSuccessor) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        host.V8Initialize();
        host.InitializeParser();
        int rootA = 0, rootB = 0;
        int staleAnswers = 0, liveAnswers = 0;
        for (int round = 0; round < kRounds; ++round) {
            LumoWorker* a = host.V8InitWorker(nullptr, &rootA, 1, nullptr, 1);
            host.V8CreateContext(a);
            host.V8ReleaseWorker(a);
            void* asked = &rootA;
            host.callOnLog("TriggerEvent: EVENT_INIT_WORKER", [&] { asked = host.V8GetBehaviorRootHandle(); });
            LumoWorker* b = host.V8InitWorker(nullptr, &rootB, 1, nullptr, 1);
            staleAnswers += asked != nullptr;
            liveAnswers += host.V8GetBehaviorRootHandle() == &rootB;
            host.V8ReleaseWorker(b);
        }
        problems.expectEq(staleAnswers, 0, "rounds answering a root while the worker served last is released");
        problems.expectEq(liveAnswers, kRounds, "rounds answering B's root once B was served");
        host.FinalizeParser();
    });
}

}  // namespace

// Natives whose wrappers the engine collected during a page run are released without a forced
// collection: the engine's deferred clean-up tasks run on the emulation thread.
#include <gtest/gtest.h>

#include "dom/Document.h"
#include "dom/Node.h"
#include "emulation/support/recorder.h"
#include "engine/library_state.h"

namespace {

using lumotest::Recorder;

TEST(WrapperCollection, CollectedWrappersReleaseTheirNativesDuringThePageRun) {
#ifdef NDEBUG
    GTEST_SKIP() << "live nodes are counted in debug builds";
#else
    V8Initialize();
    ASSERT_EQ(InitializeParser(), 0);
    CountedPtr<Document> document = Document::create(nullptr, false);
    LumoDocument* handle = kova::library().documents->add(document.get());
    Recorder recorder;
    LumoWorker* worker = V8InitWorker(handle, &Recorder::behaviorRoot, 0, nullptr, 1);
    ASSERT_NE(worker, nullptr);
    ASSERT_EQ(V8CreateContext(worker), 0);

    const int before = Node::liveNodeCount();
    constexpr int kRuns = 4;
    constexpr int kElementsPerRun = 50000;
    for (int run = 0; run < kRuns; ++run)
        V8EmulationScript(worker, u"for (var i = 0; i < 50000; i++) document.createElement('div');", 20000);
    V8EmulationScript(worker, u"alert('done')", 5000);
    // Without the deferred clean-up every element made above would still be alive here.
    EXPECT_LT(Node::liveNodeCount() - before, kRuns * kElementsPerRun / 2);

    V8ClearContext(worker);
    V8ReleaseWorker(worker);
    kova::library().documents->erase(handle);
    document = nullptr;
    FinalizeParser();
#endif
}

}  // namespace

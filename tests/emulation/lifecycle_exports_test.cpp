/*
 * Checks what the exports answer across the library's life: before InitializeParser, after it,
 * after FinalizeParser and around engine disposal. A table of calls with two expected answers each
 * is run on both sides of InitializeParser, and further tests put workers through repeated and
 * unfinished cycles. Tests that initialise the parser also finalize it, because others in the same
 * process count on finding it uninitialised. The disposal tests can't share a process with the
 * rest, so their verdict comes back as a child's exit code.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine_runtime.h"
#include "emulation/support/recorder.h"

namespace {

using lumotest::Recorder;

// Non-null but never handed out, so a call gets past a null check and must be refused because the
// handle is not held. Nothing may read through it: there is no object at this address.
LumoDocument* const kStrangeDocument = reinterpret_cast<LumoDocument*>(0x1000);
LumoNode* const kStrangeNode = reinterpret_cast<LumoNode*>(0x1000);
void nodeCallback(LumoNode*, void*) {}
void scriptCallback(LumoScriptElement*, void*) {}

struct ExportCase {
    const char* name;
    // Pointers, counts and status codes are all cast to intptr_t so that one table can hold them;
    // a null pointer compares as 0.
    std::function<intptr_t()> call;
    // In every row where the two answers differ this one is -13, the status of a library not
    // initialised. Rows with equal answers are refused, or answer empty, in the same way in either
    // state.
    intptr_t beforeInit;
    intptr_t afterInit;
};

std::vector<ExportCase> documentCases() {
    // Static because the returned lambdas write to these after the function has returned; static
    // locals also need no capture. Both passes over the table share them.
    static std::u16string out;
    static std::vector<int32_t> indexes;
    static std::vector<std::string> contents;
    return {
        {"CreateDocument(null text)", [] { return (intptr_t)CreateDocument(nullptr, 3, nullptr); }, 0, 0},
        {"IncParseDocument", [] { return (intptr_t)IncParseDocument(u"x", -1, kStrangeDocument); }, -13, -1},
        {"AppendDocument", [] { return (intptr_t)AppendDocument(); }, -13, 0},
        {"ReleaseDocument", [] { return (intptr_t)ReleaseDocument(kStrangeDocument); }, -13, -1},
        {"ReleaseDocument(null)", [] { return (intptr_t)ReleaseDocument(nullptr); }, -13, -1},
        {"SetReferrer", [] { return (intptr_t)SetReferrer(kStrangeDocument, "r"); }, -13, -1},
        {"GetRootNode", [] { return (intptr_t)GetRootNode(kStrangeDocument); }, 0, 0},
        {"GetNextNode", [] { return (intptr_t)GetNextNode(kStrangeNode, 6); }, 0, 0},
        {"IterateTagList", [] { return (intptr_t)IterateTagList(nullptr, "a", nodeCallback, nullptr); }, -1, -1},
        {"IterateTagList(no callback)", [] { return (intptr_t)IterateTagList(kStrangeDocument, "a", nullptr, nullptr); }, -1, -1},
        {"GetNodeName", [] { return (intptr_t)GetNodeName(nullptr, &out); }, -13, -1},
        {"GetNodeAttr", [] { return (intptr_t)GetNodeAttr(nullptr, "id", &out); }, -13, -1},
        {"GetNodeAttrCount", [] { return (intptr_t)GetNodeAttrCount(nullptr); }, 0, 0},
        {"GetNodeContent", [] { return (intptr_t)GetNodeContent(nullptr, &out); }, -13, -1},
        {"GetNodePosition", [] { return (intptr_t)GetNodePosition(nullptr); }, -2, -2},
        {"GetNodeType", [] { return (intptr_t)GetNodeType(nullptr); }, -1, -1},
        {"IterateScriptElement", [] { return (intptr_t)IterateScriptElement(kStrangeDocument, scriptCallback, nullptr); }, -1, -1},
        {"GetText", [] { return (intptr_t)GetText(nullptr, &out); }, -1, -1},
        {"OrignalInlineScript", [] { return (intptr_t)OrignalInlineScript(nullptr, &out); }, -1, -1},
        {"GetSrc", [] { return (intptr_t)GetSrc(nullptr, &out); }, -1, -1},
        {"SetIsExecuted", [] { return (intptr_t)SetIsExecuted(nullptr, 1); }, -1, -1},
        {"IsExecuted", [] { return (intptr_t)IsExecuted(nullptr); }, 0, 0},
        {"GetOnloadScript", [] { return (intptr_t)GetOnloadScript(kStrangeDocument, &out); }, -1, -1},
        {"GetOnBeforeEditFocusScript", [] { return (intptr_t)GetOnBeforeEditFocusScript(kStrangeDocument, &out); }, -1, -1},
        {"GetLocationStdWStringURL", [] { return (intptr_t)GetLocationStdWStringURL(kStrangeDocument, &out); }, -1, -1},
        {"GetClickATagElementsIndex", [] { return (intptr_t)GetClickATagElementsIndex(kStrangeDocument, &indexes); }, -1, -1},
        {"GetSubmitFormTagElementsIndex", [] { return (intptr_t)GetSubmitFormTagElementsIndex(kStrangeDocument, &indexes); }, -1, -1},
        {"ExtractBase64Contents", [] { return (intptr_t)ExtractBase64Contents(kStrangeDocument, &contents); }, -1, -1},
        {"V8InitWorker(no root)", [] { return (intptr_t)V8InitWorker(nullptr, nullptr, 1, nullptr, 1); }, 0, 0},
        {"V8InitWorker(page, no document)", [] { return (intptr_t)V8InitWorker(nullptr, &Recorder::behaviorRoot, 0, nullptr, 1); }, 0, 0},
        // No worker yet, so no isolate: a null handle is still not held, whatever the engine's state.
        {"V8CreateContext", [] { return (intptr_t)V8CreateContext(nullptr); }, -1, -1},
        {"V8InstallGlobalHook", [] { return (intptr_t)V8InstallGlobalHook("m", nullptr); }, 0, 0},
        {"V8EmulationScript", [] { return (intptr_t)V8EmulationScript(nullptr, u"1", 100); }, -1, -1},
        {"V8ClearContext", [] { return (intptr_t)V8ClearContext(nullptr); }, -1, -1},
        {"V8ReleaseWorker", [] { return (intptr_t)V8ReleaseWorker(nullptr); }, -1, -1},
    };
}

// The first pass needs the uninitialised state, so the order of the two loops can't be swapped.
// Rows use EXPECT, so one wrong answer doesn't hide the rows after it.
TEST(Lifecycle, StatusCodesBeforeAndAfterInitializeParser) {
    V8Initialize();
    ASSERT_EQ(FinalizeParser(), 0);  // without InitializeParser: nothing to do
    for (const ExportCase& c : documentCases())
        EXPECT_EQ(c.call(), c.beforeInit) << c.name << " before InitializeParser";
    ASSERT_EQ(InitializeParser(), 0);
    for (const ExportCase& c : documentCases())
        EXPECT_EQ(c.call(), c.afterInit) << c.name << " after InitializeParser";
    EXPECT_EQ(FinalizeParser(), 0);
}

TEST(Lifecycle, NotInitialisedTextExportsLeaveTheOutputAlone) {
    std::u16string out = u"kept";
    EXPECT_EQ(GetNodeName(kStrangeNode, &out), -13);
    EXPECT_EQ(out, u"kept");
    // Unlike GetNodeName, which answers -13 and leaves "kept" in place, GetText empties the output
    // before it answers -1, even with the parser not initialised.
    EXPECT_EQ(GetText(nullptr, &out), -1);
    EXPECT_EQ(out, u"");
}

TEST(Lifecycle, InitWorkerWithoutThreadLogsAndStoresNothingElse) {
    V8Initialize();
    Recorder recorder;
    // The root is given and the third argument is 1, which needs no document, so what is lacking
    // is the emulation thread that InitializeParser would have started.
    EXPECT_EQ(V8InitWorker(nullptr, &Recorder::behaviorRoot, 1, nullptr, 1), nullptr);
    EXPECT_TRUE(recorder.hasLog("[lumo] PatterPack Address=["));
    EXPECT_TRUE(recorder.hasLog("Emulate thread NOT exist!"));
}

TEST(Lifecycle, SecondInitializeIsANoOpAndCyclesRepeat) {
    V8Initialize();
    // One recorder spans both cycles, so the final count also requires that reports still reach it
    // after the first FinalizeParser.
    Recorder recorder;
    for (int cycle = 0; cycle < 2; ++cycle) {
        ASSERT_EQ(InitializeParser(), 0);
        EXPECT_EQ(InitializeParser(), 0);
        lumotest::runInNewWorker(u"kova_report('cycle', 'x')");
        EXPECT_EQ(FinalizeParser(), 0);
        EXPECT_EQ(FinalizeParser(), 0);
    }
    int cycleReports = 0;
    for (const auto& report : recorder.reports())
        cycleReports += report.name == "cycle";
    EXPECT_EQ(cycleReports, 2);
}

TEST(Lifecycle, FinalizeReleasesWorkersStillHeld) {
    V8Initialize();
    Recorder recorder;
    ASSERT_EQ(InitializeParser(), 0);
    // The two workers are left in different states: this one never gets a context, the other holds
    // a context with a live global when FinalizeParser comes.
    LumoWorker* cleared = V8InitWorker(nullptr, &Recorder::behaviorRoot, 1, nullptr, 1);
    LumoWorker* running = V8InitWorker(nullptr, &Recorder::behaviorRoot, 1, nullptr, 1);
    ASSERT_NE(cleared, nullptr);
    ASSERT_NE(running, nullptr);
    V8CreateContext(running);
    V8EmulationScript(running, u"var kept = {big: 'x'.repeat(1000)};", 1000);
    EXPECT_EQ(FinalizeParser(), 0);
    // The pointer is stale by now and serves only as a handle to look up; -1 shows that
    // FinalizeParser has already taken the worker out.
    EXPECT_EQ(V8ReleaseWorker(running), -1);
}

// Engine disposal is for good, so these run in a fresh process each.
class EngineDisposal : public ::testing::Test {
protected:
    // The threadsafe style runs the test binary again for the child instead of only forking, so
    // the child has neither the engine nor the threads that earlier tests started in the parent.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// An EXPECT that failed inside the child wouldn't reach the parent's results, so the outcome is
// folded into a bool and passed on as exit code 0 or 1.
TEST_F(EngineDisposal, DisposeBeforeInitializeAnswersOne) {
    EXPECT_EXIT(
        {
            const bool ok = V8Dispose() == 1;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The recorder is made before the first start so that it is listening when the second V8Initialize
// logs its failure.
TEST_F(EngineDisposal, StartAfterDisposeLogsAndLeavesEngineDead) {
    EXPECT_EXIT(
        {
            Recorder recorder;
            V8Initialize();
            bool ok = V8Dispose() == 1;
            V8Initialize();
            ok = ok && recorder.hasLog("ERROR:::::: init v8 failed") && kova::EngineRuntime::isDead();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// V8Dispose answers 0 while the worker keeps the emulation isolate alive and 1 once FinalizeParser
// has ended it. The && chain stops at the first wrong step, so the engine isn't disposed of again
// after an unexpected answer.
TEST_F(EngineDisposal, DisposeWhileTheEmulationIsolateLivesIsRefused) {
    EXPECT_EXIT(
        {
            V8Initialize();
            InitializeParser();
            LumoWorker* worker = V8InitWorker(nullptr, &Recorder::behaviorRoot, 1, nullptr, 1);
            bool ok = worker && V8Dispose() == 0;
            FinalizeParser();
            ok = ok && V8Dispose() == 1;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(EngineRuntime, PatchedEngineIsLinked) { EXPECT_GE(kova::EngineRuntime::patchLevel(), 1); }

}  // namespace

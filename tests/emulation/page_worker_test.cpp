// A page worker driven through the worker exports, with a document the test registers itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "WebCore/bindings/v8/DOMWindow.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8EventListener.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "css/MediaFeatureNames.h"
#include "dom/Document.h"
#include "emulation/support/resident_memory.h"
#include "emulation/support/small_heap_process.h"
#include "emulation/support/recorder.h"
#include "engine/library_state.h"

namespace {

using lumotest::Recorder;
using lumotest::Report;

// Gives each test an initialised parser and one registered document. Tests make their workers from
// the handle and must release them, since the live counts are checked on the way out.
class PageWorker : public ::testing::Test {
protected:
    void SetUp() override {
        V8Initialize();
        ASSERT_EQ(InitializeParser(), 0);
        document = Document::create(nullptr, false);
        handle = kova::library().documents->add(document.get());
    }
    void TearDown() override {
        // The registry's entry goes first, then the test's own reference, then the parser. The
        // counts come last, because any of these could still keep a frame, window, proxy or
        // listener alive.
        kova::library().documents->erase(handle);
        document = nullptr;
        FinalizeParser();
        EXPECT_EQ(PageFrame::liveCount(), 0);
        EXPECT_EQ(WebCore::DOMWindow::liveCount(), 0);
        EXPECT_EQ(WebCore::V8Proxy::liveCount(), 0);
        EXPECT_EQ(WebCore::V8AbstractEventListener::liveCount(), 0);
    }

    // The reports of one page cycle: worker, context, each script, clear and release.
    std::vector<std::string> reportsOfPage(const std::vector<std::u16string>& scripts, bool clear = true,
                                           int timeoutMs = 5000) {
        // Drops the rows of an earlier cycle, so a test that runs several pages sees only the
        // latest one's reports.
        recorder.clear();
        LumoWorker* worker = V8InitWorker(handle, &Recorder::behaviorRoot, 0, nullptr, 1);
        // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns
        // a value.
        EXPECT_NE(worker, nullptr);
        EXPECT_EQ(V8CreateContext(worker), 0);
        // The scripts share one context and run in order. Their status is ignored because some are
        // meant to be stopped; the time limit applies to each script separately.
        for (const std::u16string& script : scripts)
            V8EmulationScript(worker, script.c_str(), timeoutMs);
        if (clear)
            V8ClearContext(worker);
        V8ReleaseWorker(worker);
        return recorder.reportRows();
    }

    Recorder recorder;
    CountedPtr<Document> document;
    LumoDocument* handle = nullptr;
};

TEST_F(PageWorker, TheCheckPageSendsExactlyItsFiveReports) {
    const std::vector<std::string> rows = reportsOfPage({
        u"setTimeout(\"x=1\",1000); var r=[typeof x, setInterval(function f(a,b){y=a+b},0,2,3), y, atob(null), "
        u"btoa(\"ab\"), confirm(1), prompt(1), innerWidth, console===null]; open(\"http://a/\"); "
        u"location=\"http://b/\"; alert(r.join())",
    });
    // Timers run at once and not after their delay: x is already a number when typeof reads it,
    // and f(2,3) has set y to 5 by the next array element. The 1 before it is the interval's id.
    EXPECT_EQ(rows, (std::vector<std::string>{"setTimeOut|window|x=1", "setInterval2|window|f", "open|window|http://a/",
                                              "setLocation|window|http://b/",
                                              "alert|window|number,1,5,,YWI=,true,,0,true"}));
}

TEST_F(PageWorker, ScriptsOfOnePageShareTheirGlobalAndARunawayLoopEndsOnlyItsScript) {
    const std::vector<std::string> rows = reportsOfPage({u"var kept = 'k';", u"for(;;){}", u"alert(typeof kept)"}, true, 300);
    ASSERT_FALSE(rows.empty());
    // rfind at position 0 is a starts-with test. The alert's value is left open; what counts is
    // that a script after the runaway loop still runs.
    EXPECT_EQ(rows.back().rfind("alert|window|", 0), 0u) << rows.back();
}

TEST_F(PageWorker, ListenersAndTheirFrameGoWithTheWorkerAlsoWithoutAClear) {
    reportsOfPage({u"for (var i = 0; i < 50; i++) addEventListener('load', function() {}); onload = function() {};"},
                  false);
    // The document outlives the worker and still remembers that an onload was set, though its
    // frame is gone. The listeners themselves are covered by the live counts in TearDown.
    EXPECT_TRUE(document->hasWindowOnload());
    EXPECT_EQ(document->frame(), nullptr);
}

// The clear lets the frame go and unlinks the document from it; the load-time exports still
// answer as for a page's document. Making the frame also interned the media feature names.
TEST_F(PageWorker, LoadTimeExportsAnswerAsBeforeOnceTheFrameIsGone) {
    std::u16string onload;
    std::u16string location;
    // Comes before any frame exists, and the next line shows that this export doesn't make one.
    // After the page cycle the same call answers -14.
    EXPECT_EQ(GetOnBeforeEditFocusScript(handle, &onload), 0);
    EXPECT_FALSE(MediaFeatureNames::isInitialized());
    reportsOfPage({u"attachEvent('onload', function() {}); location.replace('http://a/b')"});
    EXPECT_TRUE(MediaFeatureNames::isInitialized());
    EXPECT_EQ(document->frame(), nullptr);
    EXPECT_EQ(GetOnloadScript(handle, &onload), 0);
    // A listener added with attachEvent shows up as a call of window.onload, not as its own source
    // text.
    EXPECT_EQ(onload, u"\nwindow.onload()");
    EXPECT_EQ(GetLocationStdWStringURL(handle, &location), 0);
    EXPECT_FALSE(location.empty());
    EXPECT_EQ(GetOnBeforeEditFocusScript(handle, &onload), -14);
}

TEST_F(PageWorker, AShellCodeStringThrowsACatchableErrorInAPage) {
    // The string starts with 2 characters and doubles, so it would need 19 rounds to reach
    // 0x100000. If no round threw, nothing would be alerted and the rows would be empty.
    const std::vector<std::string> rows = reportsOfPage({
        u"var s = unescape('%u9090%u9090'); try { while (s.length < 0x100000) s += s; } catch (e) { alert(e.name) }",
    });
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "alert|window|Error");
}

TEST_F(PageWorker, ActiveXObjectsAreReportedAndTheirFloodEndsWithItsWorker) {
    // The first script alerts the object's string form, which is 1. The second has no exit of its
    // own, so that reportsOfPage returns at all shows that the loop was ended from outside.
    std::vector<std::string> rows =
        reportsOfPage({u"var o = new ActiveXObject('WScript.Shell'); o.child = o.Run; alert(String(o));",
                       u"for(;;) new ActiveXObject('a')"});
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.front().rfind("ActiveXObject|", 0), 0u) << rows.front();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "alert|window|1"), 1);
    // The objects are the worker's: the next page starts below the limit.
    rows = reportsOfPage({u"new ActiveXObject('b'); alert('next')"});
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "alert|window|next");
}

TEST_F(PageWorker, AHealthyContextIsKeptAndOneStoppedByTheTimeOutIsMadeAnew) {
    recorder.clear();
    LumoWorker* worker = V8InitWorker(handle, &Recorder::behaviorRoot, 0, nullptr, 1);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(V8CreateContext(worker), 0);
    V8EmulationScript(worker, u"var before = 1;", 5000);
    // The context is healthy, so this request keeps it and its global: the next script still finds
    // the variable and alerts "number".
    EXPECT_EQ(V8CreateContext(worker), 0);
    EXPECT_TRUE(recorder.hasLog(" HTML type V8 context already exist , only update document here"));
    V8EmulationScript(worker, u"alert(typeof before)", 5000);
    V8EmulationScript(worker, u"for(;;){}", 200);
    // The loop before this was stopped by its 200 ms limit, so the same request now builds a new
    // context, in which the variable is "undefined".
    EXPECT_EQ(V8CreateContext(worker), 0);
    V8EmulationScript(worker, u"alert(typeof before)", 5000);
    V8ClearContext(worker);
    V8ReleaseWorker(worker);
    std::vector<std::string> alerts;
    for (const Report& report : recorder.reports()) {
        if (report.name == "alert")
            alerts.push_back(report.args.at(0));
    }
    EXPECT_EQ(alerts, (std::vector<std::string>{"number", "undefined"}));
}

// Each page makes a new context and global; the engine frees the old ones only at its full
// collections, the first after some 300 pages, then about every 500. Resident memory therefore
// climbs, then swings by some 20 MiB with the collections, whatever the page does. What must not
// move is the top of the swing: the highest resident size over pages 100 to 600 and over pages
// 600 to 1100 differ by less than 16 MiB (a page context left behind would add over 100 MiB).
TEST_F(PageWorker, RepeatedPageCyclesLeaveNothingBehind) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "resident memory is the sanitizer's under it";
#endif
    // The two literals have no comma between them, so they join into one script and the page has a
    // single entry.
    const std::vector<std::u16string> page{u"addEventListener('load', function() {}); onload = function() {};"
                                           u"var o = new ActiveXObject('a'); setTimeout('x = [1, 2, 3]'); alert(document)"};
    long firstPeak = 0;
    long laterPeak = 0;
    for (int cycle = 1; cycle <= 1100; ++cycle) {
        reportsOfPage(page);
        if (cycle >= 100 && cycle % 10 == 0) {
            // Samples from cycles 100 to 600 raise the first peak, those from 610 to 1100 the
            // later one. The cycles before 100 are warm-up and aren't measured.
            long& peak = cycle <= 600 ? firstPeak : laterPeak;
            peak = std::max(peak, lumotest::residentKiB());
        }
    }
    // The difference is signed, so a later peak below the first one passes. The limit is in KiB:
    // 16 * 1024 is 16 MiB.
    EXPECT_LT(laterPeak - firstPeak, 16 * 1024) << "first " << firstPeak << " KiB, later " << laterPeak << " KiB";
}

TEST_F(PageWorker, ASecondSpliceAndAPageSetMarkerLeaveTheChainAsItIs) {
    recorder.clear();
    LumoWorker* worker = V8InitWorker(handle, &Recorder::behaviorRoot, 0, nullptr, 1);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(V8CreateContext(worker), 0);
    // Stores every object from the global up its prototype chain in the page itself, so the next
    // script can compare identities and not just names.
    V8EmulationScript(worker,
                      u"var chain = []; for (var o = this; o; o = Object.getPrototypeOf(o)) chain.push(o);"
                      u"mine = 'TRUE';",
                      5000);
    V8InstallGlobalHook("_GLOBAL_HOOK_OBJECT_EXIST_", worker);
    V8InstallGlobalHook("mine", worker);
    // Walks the chain again. A link put in shifts the later ones, so same falls short, and n ends
    // above the old length; a link taken out leaves n below it. The last value shows that the
    // page's own marker is unchanged.
    V8EmulationScript(worker,
                      u"var same = 0, n = 0; for (var o = this; o; o = Object.getPrototypeOf(o)) same += o === chain[n++];"
                      u"alert([chain.length > 3, same === chain.length, n === chain.length, mine].join())",
                      5000);
    V8ClearContext(worker);
    V8ReleaseWorker(worker);
    const std::vector<Report> reports = recorder.reports();
    ASSERT_FALSE(reports.empty());
    ASSERT_EQ(reports.back().args.size(), 1u);
    EXPECT_EQ(reports.back().args[0], "true,true,true,TRUE");
}

// A page that exhausts the heap loses its context and global; the next context request makes
// both anew.
TEST(PageOutOfMemory, ExhaustedHeapDropsThePageContextAndTheNextRequestRebuildsIt) {
    lumotest::expectInSmallHeapProcess([](Recorder& recorder) {
        const std::u16string html = u"<html><body></body></html>";
        LumoDocument* document = CreateDocument(html.c_str(), static_cast<int>(html.size()), "http://localhost/");
        LumoWorker* worker = V8InitWorker(document, &Recorder::behaviorRoot, 0, nullptr, 1);
        V8CreateContext(worker);
        // Filling with 1.5 gives each array real storage, about 80 KB for 10000 doubles, so a
        // small heap runs out soon. The loop has no exit, and the log lines checked next tie its
        // end to memory and not to a time-out.
        V8EmulationScript(worker, u"kept = 1; var a = []; for (;;) a.push(new Array(10000).fill(1.5));", -1);
        bool ok = recorder.hasLog("OUT oF memory") && recorder.hasLog("Clear context successfully because of out of memory") &&
                  recorder.hasLog("context may be cleaned because out of memory");
        V8CreateContext(worker);
        // The first script set kept to 1 before the heap ran out, so "undefined" here means a new
        // global and not the old one revived.
        V8EmulationScript(worker, u"alert(typeof kept)", -1);
        const std::vector<Report> reports = recorder.reports();
        ok = ok && !reports.empty() && reports.back().name == "alert" &&
             reports.back().args == std::vector<std::string>{"undefined"};
        V8ClearContext(worker);
        V8ReleaseWorker(worker);
        ReleaseDocument(document);
        return ok;
    });
}

}  // namespace

// The engine's shell-code check in contexts without a document: reported to the host, never thrown.
#include <gtest/gtest.h>

#include "emulation/support/recorder.h"

namespace {

using lumotest::Recorder;
using lumotest::Report;

using Row = std::vector<std::string>;  // name, object, args...

// The script's one concatenation joins two strings of 16000 units of 0x0C0C into 32000 units, the
// length that the tests read back as proof that it completed.
const std::u16string kDoubling = u"var s = String.fromCharCode(0x0C0C).repeat(16000); s += s;";
const Row kShellCodeReport{"_docode_report", "_kova_global", "ConcatHeapspraySliceCode"};

class ShellCodeReport : public ::testing::Test {
protected:
    void SetUp() override {
        V8Initialize();
        ASSERT_EQ(InitializeParser(), 0);
    }
    // Releases the workers while the parser is still up. A test must not release a worker itself,
    // since each one made by newWorkerWithContext stays in the list and would be released a second
    // time here.
    void TearDown() override {
        for (LumoWorker* worker : workers)
            V8ReleaseWorker(worker);
        FinalizeParser();
    }

    LumoWorker* newWorkerWithContext() {
        LumoWorker* worker = V8InitWorker(nullptr, &Recorder::behaviorRoot, 1, nullptr, 1);
        workers.push_back(worker);
        EXPECT_EQ(V8CreateContext(worker), 0);
        return worker;
    }

    // Clears the recorder first, so the rows belong to this script alone. Each report is flattened
    // to its name, its object and then its arguments, which lets one comparison cover content,
    // count and order.
    std::vector<Row> run(LumoWorker* worker, const std::u16string& script) {
        recorder.clear();
        V8EmulationScript(worker, script.c_str(), 10000);
        std::vector<Row> rows;
        for (const Report& r : recorder.reports()) {
            Row row{r.name, r.object};
            row.insert(row.end(), r.args.begin(), r.args.end());
            rows.push_back(row);
        }
        return rows;
    }

    Recorder recorder;
    std::vector<LumoWorker*> workers;
};

// Nine ASCII strings of 32000 units grown in turn by 54000 pieces of 200 units are no hit, and
// the non-ASCII unit put into one still makes its next piece a hit, reported within the run's
// time-out.
TEST_F(ShellCodeReport, HitAfterManyStringsGrownInTurnIsReported) {
    // The non-ASCII unit and the piece after it go to the last string only. Its length becomes
    // 32000 + 6000 * 200 + 1 + 200 = 1232201, the number expected below; a lost or refused
    // concatenation would change it.
    const std::u16string script =
        u"var piece = 'A'.repeat(200), grown = [];"
        u"for (var k = 0; k < 9; k++) grown.push(String.fromCharCode(0x61 + k).repeat(32000));"
        u"for (var i = 0; i < 6000; i++) for (var k = 0; k < 9; k++) grown[k] += piece;"
        u"grown[8] += '\\xe9'; grown[8] += piece; kova_report('after', String(grown[8].length));";
    const Row after{"after", "_kova_global", "1232201"};
    EXPECT_EQ(run(newWorkerWithContext(), script), (std::vector<Row>{kShellCodeReport, after}));
}

TEST_F(ShellCodeReport, DoublingIsReportedOncePerContextCreationWithoutThrowing) {
    const std::u16string script = kDoubling + u"kova_report('after', String(s.length));";
    const Row after{"after", "_kova_global", "32000"};
    LumoWorker* first = newWorkerWithContext();
    EXPECT_EQ(run(first, script), (std::vector<Row>{kShellCodeReport, after}));
    // The script starts s afresh, so the same doubling happens again. Only the 'after' row is
    // left, because the context has already used up its one report.
    EXPECT_EQ(run(first, script), std::vector<Row>{after}) << "second hit in the same context";

    EXPECT_EQ(V8CreateContext(first), 0);  // keeps its context, so the report stays used up
    EXPECT_TRUE(recorder.hasLog("JAVA type V8 context already exist "));
    EXPECT_EQ(run(first, script), std::vector<Row>{after});

    LumoWorker* second = newWorkerWithContext();
    EXPECT_EQ(run(second, script), (std::vector<Row>{kShellCodeReport, after})) << "a new context re-arms it";
}

// The thrown error's toString does the doubling, so it runs while the exception is being turned
// into text. A single row means that this doubling was not reported, and the 32000 in the text
// shows that it still completed.
TEST_F(ShellCodeReport, ExceptionTextIsConvertedWithTheCheckSuspended) {
    LumoWorker* worker = newWorkerWithContext();
    const std::vector<Row> rows = run(worker,
                                      u"var e = new Error('x');"
                                      u"e.toString = function() {"
                                      u"  var t = String.fromCharCode(0x0C0C).repeat(16000); t += t;"
                                      u"  return 'sprayed ' + t.length; };"
                                      u"throw e;");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "Exception");
    EXPECT_NE(rows[0][2].find(": sprayed 32000\n"), std::string::npos) << rows[0][2];
    // This is the first shell-code report of this context, so the doubling inside toString did not
    // use it up either.
    EXPECT_EQ(run(worker, kDoubling), std::vector<Row>{kShellCodeReport}) << "check resumed after the report";
}

}  // namespace

/*
 * Drives the worker exports the way a host does and checks what comes back to it: return codes,
 * behaviour reports and log lines. Most tests send a script through a new or hand-made worker,
 * then read what the fixture's recorder caught; two of them register a callback of their own for
 * the reports. A hand-made worker goes through V8InitWorker, V8CreateContext, V8EmulationScript
 * and V8ReleaseWorker in that order, and several tests break that order on purpose to pin down the
 * answer. The last test runs in a process with a small heap, because it exhausts the heap.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <v8.h>

#include "emulation/support/small_heap_process.h"
#include "emulation/support/started_library.h"
#include "os/utf8_conversion.h"

namespace {

using lumotest::Recorder;
using lumotest::Report;

class WorkerExports : public lumotest::StartedLibrary {
protected:
    // The recorder is cleared first, so the reports returned, and the logs a test reads
    // afterwards, come from this script alone.
    std::vector<Report> reportsOf(const std::u16string& script) {
        recorder.clear();
        lumotest::runInNewWorker(script);
        return recorder.reports();
    }
};

// Each row pairs a script with the full list of reports it must make; an empty list means that the
// call reports nothing.
TEST_F(WorkerExports, ReportFunctionsShapeTheirReports) {
    // One ".prototype" is taken out of a name, so 'A.prototype.f' becomes "A.f" while
    // 'prototype.prototype.g' still keeps its first part. Text is narrowed to the low byte of each
    // unit: U+0141 gives 0x41, "A", and U+0100 gives 0, which is shown as a space. Of the four
    // arguments of kova_decision_push_evidence the third is left out and the last becomes "1" or
    // "0". A toString that throws makes no report, and its exception reaches the script's own
    // catch.
    struct Case {
        std::u16string script;
        std::vector<std::vector<std::string>> reports;  // name, object, args...
    } cases[] = {
        {u"kova_report('abc')", {{"_kova_report", "_kova_global", "abc"}}},
        {u"kova_report('')", {{"_kova_report", "_kova_global", ""}}},
        {u"kova_report('0abc')", {}},
        {u"kova_report()", {}},
        {u"kova_report('A.prototype.f', 'x', 2)", {{"A.f", "_kova_global", "x", "2"}}},
        {u"kova_report('prototype.prototype.g', 'y')", {{"prototype.g", "_kova_global", "y"}}},
        {u"try { kova_report({ toString() { throw 1; } }, 'x') } catch (e) { kova_report('caught', String(e)) }",
         {{"caught", "_kova_global", "1"}}},
        {u"kova_decision_push_evidence(7, 'e', 9, true)", {{"kova_decision_push_evidence", "_kova_global", "7", "e", "1"}}},
        {u"kova_decision_push_evidence()", {{"kova_decision_push_evidence", "_kova_global", "0", "undefined", "0"}}},
        {u"kova_decision_console_log()", {{"kova_decision_console_log", "_kova_global", "undefined"}}},
        {u"kova_decision_console_log('t', 'u')", {{"kova_decision_console_log", "_kova_global", "t"}}},
        {u"_docode_report('a', 'b')", {{"_docode_report", "_kova_global", "a"}}},
        {u"_docode_report()", {}},
        {u"_docode_shellcode_report('s')", {{"_docode_shellcode_report", "_kova_global", "s"}}},
        {u"_docode_swf_report('w')", {{"_docode_swf_report", "_kova_global", "w"}}},
        {u"concatShellCode('ConcatHeapspraySliceCode')", {{"_docode_report", "_kova_global", "ConcatHeapspraySliceCode"}}},
        {u"kova_report('\u0141\u0100')", {{"_kova_report", "_kova_global", "A "}}},
        {u"kova_report(String(require()), String(kova_class2js('a', 'b')))", {{"undefined", "_kova_global", "undefined"}}},
    };
    for (const Case& c : cases) {
        // Reports are flattened to rows of name, object and arguments, so one comparison covers
        // their number, order and content.
        std::vector<std::vector<std::string>> got;
        for (const Report& r : reportsOf(c.script)) {
            std::vector<std::string> row{r.name, r.object};
            row.insert(row.end(), r.args.begin(), r.args.end());
            got.push_back(row);
        }
        EXPECT_EQ(got, c.reports) << std::string(c.script.begin(), c.script.end());
    }
}

// A text that begins with '0' goes to the log with that digit kept, and the table above shows that
// it makes no report.
TEST_F(WorkerExports, DebugReportIsALogLine) {
    reportsOf(u"kova_report('0abc')");
    EXPECT_TRUE(recorder.hasLog("JSScript engine debug info=[0abc]"));
}

TEST_F(WorkerExports, SyntaxErrorReportsTheLineAndCaretsInsideBanners) {
    const std::vector<Report> reports = reportsOf(u"var a = 1;\nvar b = = 2;");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, "Exception");
    EXPECT_EQ(reports[0].object, "_global");
    ASSERT_EQ(reports[0].args.size(), 1u);
    // Lines count from 1, and "undefined" stands where a script name would. The second '=' of "var
    // b = = 2;" is at column 8, so eight spaces come before the caret.
    EXPECT_EQ(reports[0].args[0], "\nundefined: 2: SyntaxError: Unexpected token '='\nvar b = = 2;\n        ^\n");
    std::vector<std::string> levelThree;
    for (const auto& entry : recorder.logs())
        if (entry.level == 3)
            levelThree.push_back(entry.text);
    // The count is asserted before indexing; the level 3 entries must be the opening banner, the
    // very text of the report and the closing banner, in that order.
    ASSERT_EQ(levelThree.size(), 3u);
    EXPECT_EQ(levelThree[0], "===========COMPILE===EXCEPTION================");
    EXPECT_EQ(levelThree[1], reports[0].args[0]);
    EXPECT_EQ(levelThree[2], "===================================");
}

// A long source line is carried as a thousand units of it around the failing part, from two
// hundred before it, with "..." at each cut end and the carets under the part within it; the half
// of a surrogate pair a cut leaves is dropped. The line and a caret line as long came whole before,
// so a one-line script of megabytes made a report and log of twice that.
TEST_F(WorkerExports, ALongSourceLineIsCarriedAroundItsFailingPart) {
    // The opening text is 9 units and the ones end at 100008, so after a space the brackets stand
    // at 100010 and 100011. The second one is the unexpected token, and the part carried is
    // [99811, 100811).
    const std::u16string middle = u"var a = [" + std::u16string(100000, u'1') + u" ]]; //" + std::u16string(100000, u'x');
    const std::u16string atStart = u"var b = = 2; //" + std::u16string(100000, u'x');
    // The failing '=' is at 100008 of 100012 units. Starting 200 before it would leave only 204
    // units, so the part is moved back to 99012 to stay a thousand long.
    const std::u16string atEnd = std::u16string(100000, u' ') + u"var c = = 2;";
    // The string never closes, so the failing token runs from its quote at column 8 to the end of
    // the line. Carets cover just what is carried of it: 1000 - 8 = 992.
    const std::u16string longToken = u"var s = '" + std::u16string(100000, u'x');
    // Pairs at 809-810 and 1809-1810, across both cuts of the part [810, 1810) around column 1010.
    const std::u16string pairs = u"var s = '" + std::u16string(800, u'x') + u"\U0001F600" + std::u16string(188, u'y') +
                                 u"', a = [1 ]]; //" + std::u16string(794, u'z') + u"\U0001F600" +
                                 std::u16string(2000, u'z');
    const struct Case {
        const char* name;
        std::u16string line;
        std::string error;
        size_t from, to;  // the part carried
        size_t caret;     // column of the failing part in the line
        size_t carets;    // under the part carried
    } cases[] = {
        {"middle", middle, "SyntaxError: Unexpected token ']'", 100011 - 200, 100011 + 800, 100011, 1},
        {"start", atStart, "SyntaxError: Unexpected token '='", 0, 1000, 8, 1},
        {"end", atEnd, "SyntaxError: Unexpected token '='", atEnd.size() - 1000, atEnd.size(), 100008, 1},
        {"long-token", longToken, "SyntaxError: Invalid or unexpected token", 0, 1000, 8, 992},
        {"surrogate-pairs", pairs, "SyntaxError: Unexpected token ']'", 811, 1809, 1010, 1},
    };
    // These assertions stop the whole test when a report or its argument is missing, as the
    // comparison below indexes both.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Report> reports = reportsOf(c.line);
        ASSERT_EQ(reports.size(), 1u);
        ASSERT_EQ(reports[0].args.size(), 1u);
        const std::string before = c.from > 0 ? "..." : "";
        const std::string after = c.to < c.line.size() ? "..." : "";
        // The caret line is indented by the leading "..." as well: for "middle" that is 3 + 200 =
        // 203 spaces, for "surrogate-pairs" 3 + 1010 - 811 = 202.
        const std::string expected = "\nundefined: 1: " + c.error + "\n" + before +
                                     OS::utf8FromWide(c.line.substr(c.from, c.to - c.from)) + after + "\n" +
                                     std::string(before.size() + c.caret - c.from, ' ') + std::string(c.carets, '^') +
                                     "\n";
        EXPECT_EQ(reports[0].args[0], expected);
    }
}

// An error thrown at run time gets a banner without "COMPILE". The doubled backslash leaves the
// escape for the script to read, so the message holds a real control character, which the log
// spells as 0x01.
TEST_F(WorkerExports, ThrownErrorUsesTheRunBanner) {
    reportsOf(u"throw new Error('boom\\u0001')");
    EXPECT_TRUE(recorder.hasLog("===========EXCEPTION================"));
    EXPECT_TRUE(recorder.hasLog("Error: boom0x01"));
}

TEST_F(WorkerExports, TimeoutTerminatesAndTheNextScriptRuns) {
    LumoWorker* worker = V8InitWorker(nullptr, &Recorder::behaviorRoot, 1, nullptr, 1);
    ASSERT_EQ(V8CreateContext(worker), 0);
    // A run ended by its 200 ms limit still answers 0; only the log tells that it was terminated.
    // The same worker and context must then take the next script.
    EXPECT_EQ(V8EmulationScript(worker, u"for(;;);", 200), 0);
    EXPECT_TRUE(recorder.hasLog("[QA_Auto] timeout, terminate the running script."));
    EXPECT_EQ(V8EmulationScript(worker, u"kova_report('after', 'ok')", 5000), 0);
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_EQ(recorder.reports()[0].name, "after");
    EXPECT_EQ(V8ClearContext(worker), 0);
    EXPECT_EQ(V8ReleaseWorker(worker), 0);
}

TEST_F(WorkerExports, HostTerminateStopsARunWithoutLimit) {
    LumoWorker* worker = V8InitWorker(nullptr, &Recorder::behaviorRoot, 1, nullptr, 1);
    V8CreateContext(worker);
    std::atomic<bool> done{false};
    std::thread stopper([&] {
        // A terminate request that arrives before the script has started does not carry over to
        // it, so the request is repeated every 20 ms until the run has returned. A single early
        // call could leave the endless loop running, since -1 sets no limit.
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            V8TerminateExecution();
        }
    });
    EXPECT_EQ(V8EmulationScript(worker, u"for(;;);", -1), 0);
    done = true;
    // Joined before the next script starts, so that no late request from this thread can end that
    // one.
    stopper.join();
    V8TerminateExecution();  // after the run: must not kill the next one
    V8EmulationScript(worker, u"kova_report('next', 'ran')", -1);
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_EQ(recorder.reports()[0].name, "next");
    V8ReleaseWorker(worker);
}

TEST_F(WorkerExports, HandleAndScriptChecks) {
    LumoWorker* worker = V8InitWorker(nullptr, &Recorder::behaviorRoot, 1, nullptr, 1);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(V8GetCurrentJSWorkerHandle(), worker);
    EXPECT_EQ(V8EmulationScript(worker, nullptr, 100), -1);
    EXPECT_TRUE(recorder.hasLog("V8EmulationScript fail: script string is NULL"));
    // A pointer that is not null but cannot be read is refused with a message of its own, unlike
    // the null above.
    EXPECT_EQ(V8EmulationScript(worker, reinterpret_cast<const char16_t*>(0x10), 100), -1);
    EXPECT_TRUE(recorder.hasLog("V8EmulationScript fail: script string is bad pointer"));
    EXPECT_EQ(V8InstallGlobalHook("marker", worker), 1);  // answered; the reply carries no result
    EXPECT_TRUE(recorder.hasLog("V8 envirnoment is not ready"));
    EXPECT_EQ(V8ReleaseWorker(worker), 0);
    EXPECT_EQ(V8ReleaseWorker(worker), -1);
    // Emptied here so that the check for no logs below covers only the calls on the released
    // handle, which are refused with -1 and without a message.
    recorder.clear();
    EXPECT_EQ(V8EmulationScript(worker, u"1", 100), -1);
    EXPECT_EQ(V8CreateContext(worker), -1);
    EXPECT_EQ(V8ClearContext(worker), -1);
    EXPECT_TRUE(recorder.logs().empty());
    EXPECT_EQ(V8GetCurrentJSWorkerHandle(), worker);  // the last one served, though released
}

// Unlike a released worker, a cleared one is still known: its calls answer 0, yet the script does
// not run and only the log says that the environment is not ready.
TEST_F(WorkerExports, ClearedWorkerRunsNothingMore) {
    LumoWorker* worker = V8InitWorker(nullptr, &Recorder::behaviorRoot, 1, nullptr, 1);
    V8CreateContext(worker);
    V8ClearContext(worker);
    recorder.clear();
    EXPECT_EQ(V8EmulationScript(worker, u"kova_report('x', 'y')", 100), 0);
    EXPECT_EQ(V8CreateContext(worker), 0);
    EXPECT_TRUE(recorder.hasLog("V8 envirnoment is not ready"));
    EXPECT_TRUE(recorder.reports().empty());
    V8ReleaseWorker(worker);
}

// The context still holds a live global array when the worker goes, so the release has to cope
// with a context nobody cleared.
TEST_F(WorkerExports, WorkerReleasedWithoutClear) {
    LumoWorker* worker = V8InitWorker(nullptr, &Recorder::behaviorRoot, 1, nullptr, 1);
    V8CreateContext(worker);
    V8EmulationScript(worker, u"var keep = [1, 2, 3];", 1000);
    EXPECT_EQ(V8ReleaseWorker(worker), 0);
}

std::promise<void> reportEntered;
std::atomic<bool> reportSlow{false};
void slowReport(void*, const char*, const char*, std::vector<std::string>*, intptr_t) {
    // The exchange lets only the first report in after arming. A second set_value on the same
    // promise would throw.
    if (reportSlow.exchange(false)) {
        reportEntered.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

TEST_F(WorkerExports, WorkerReleasedWhileItsLastReportIsDelivered) {
    RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(slowReport), 0);
    LumoWorker* worker = V8InitWorker(nullptr, &Recorder::behaviorRoot, 1, nullptr, 1);
    V8CreateContext(worker);
    // Armed before the run starts, so its one report is sure to take the slow path.
    reportSlow = true;
    auto run = std::async(std::launch::async, [worker] { V8EmulationScript(worker, u"kova_report('a', 'b')", -1); });
    // Waiting until the callback has been entered makes the release overlap the delivery; the 200
    // ms sleep there keeps the callback busy meanwhile.
    reportEntered.get_future().wait();
    EXPECT_EQ(V8ReleaseWorker(worker), 0);
    // The run must come to its end although its worker was released under it; only then is the
    // handle tried again, and refused.
    run.get();
    EXPECT_EQ(V8EmulationScript(worker, u"1", 100), -1);
}

// A callback on the emulation thread that calls a worker export is refused instead of deadlocking.
std::atomic<int> reentrantResult{1};
void reentrantReport(void*, const char*, const char*, std::vector<std::string>*, intptr_t) {
    reentrantResult = V8EmulationScript(V8GetCurrentJSWorkerHandle(), u"1", 100);
}

TEST_F(WorkerExports, ExportCalledFromACallbackIsRefused) {
    RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(reentrantReport), 0);
    lumotest::runInNewWorker(u"kova_report('a', 'b')");
    // The result starts at 1, so -1 proves both that the callback was called and that its request
    // was refused.
    EXPECT_EQ(reentrantResult, -1);
    EXPECT_TRUE(recorder.hasLog("V8EmulationScript fail: called from a callback on the emulation thread"));
}

TEST(WorkerOutOfMemory, ExhaustedHeapEndsTheRunNotTheProcess) {
    lumotest::expectInSmallHeapProcess([](Recorder& recorder) {
        LumoWorker* worker = V8InitWorker(nullptr, &Recorder::behaviorRoot, 1, nullptr, 1);
        V8CreateContext(worker);
        // Every array stays reachable through a, so collection can free none of them, and with no
        // time limit only the exhausted heap can end the loop. At 8 bytes a number, each turn adds
        // about 80 KB.
        V8EmulationScript(worker, u"var a = []; for (;;) a.push(new Array(10000).fill(1.5));", -1);
        // The check's outcome is kept in one bool, which the lambda returns as the verdict on the
        // whole scenario.
        bool ok = recorder.hasLog("out of memory");
        V8CreateContext(worker);  // a new context replaces the exhausted one
        V8EmulationScript(worker, u"kova_report('alive', 'yes')", -1);
        ok = ok && recorder.reports().size() == 1;
        V8ReleaseWorker(worker);
        return ok;
    });
}

}  // namespace

// End to end: lumo-host runs sample scripts through the library; its output must be JSON lines.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host_run.h"

namespace {

using lumohosttest::allJsonLines;
using lumohosttest::contains;
using lumohosttest::countContaining;
using lumohosttest::HostRun;
using lumohosttest::reportLines;
using lumohosttest::runHost;
using lumohosttest::runPage;

// LUMO_EXAMPLES has to come from the build as a folder path. The tests append "/name" themselves,
// so the value needs no slash at its end.
const std::string examples = LUMO_EXAMPLES;

TEST(LumoHostRun, ReportSampleGivesReportLines) {
    const HostRun run = runPage("--option 8=500 " + examples + "/report.js");
    // Options stand before the script path in the argument text. The status check is an ASSERT, so
    // a host that failed to run ends the test here instead of adding a failure for each output
    // check below.
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(allJsonLines(run));
    EXPECT_TRUE(contains(run, R"({"slot":0,"name":"Sample.check","object":"_kova_global","args":["first argument","2"]})"));
    EXPECT_TRUE(contains(run, R"({"slot":0,"name":"kova_decision_push_evidence","object":"_kova_global","args":["7","evidence","1"]})"));
    // The expected text starts in the middle of a JSON line, so this checks the message and leaves
    // the slot and level before it open.
    EXPECT_TRUE(contains(run, R"("text":"JSScript engine debug info=[0 a debug line, logged instead of reported]")"));
}

TEST(LumoHostRun, ExceptionSampleReportsLineAndCaret) {
    const HostRun run = runPage(examples + "/exception.js");
    ASSERT_EQ(run.status, 0);
    // Inside the raw string each \n is a backslash and an n, which is how a line break looks in
    // the host's JSON. The 13 spaces put the caret below column 13, counted from 0, of "var broken
    // = = 2;", the second equals sign, which is the token the message names.
    EXPECT_TRUE(contains(run, R"({"slot":0,"name":"Exception","object":"_global","args":["\nundefined: 3: SyntaxError: Unexpected token '='\nvar broken = = 2;\n             ^\n"]})"));
}

TEST(LumoHostRun, EndlessSampleStopsAtTheTimeout) {
    const HostRun run = lumohosttest::runToTimeOuts(200, 1, "--quiet-log 1 " + examples + "/endless.js");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(allJsonLines(run));
    EXPECT_TRUE(contains(run, "[QA_Auto] timeout, terminate the running script."));
    // Stopping the script must not leave any output line of level 0, so this search covers the
    // whole output and not just the lines near the timeout message.
    EXPECT_FALSE(contains(run, R"("level":0)"));
}

TEST(LumoHostRun, ShellCodeSampleIsReportedOnceAndRunsOn) {
    const HostRun run = runPage("--quiet-log 2 " + examples + "/shellcode.js");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(allJsonLines(run));
    // Counted rather than searched for, since a second report of the same finding would pass a
    // plain contains check.
    EXPECT_EQ(countContaining(run, R"({"slot":0,"name":"_docode_report","object":"_kova_global","args":["ConcatHeapspraySliceCode"]})"), 1);
    // This report and the absence of an Exception report are the evidence that the script kept
    // running: a script cut off at the finding would not get to send 64000.
    EXPECT_TRUE(contains(run, R"({"slot":0,"name":"shellcode.built","object":"_kova_global","args":["64000"]})"));
    EXPECT_FALSE(contains(run, R"("name":"Exception")"));
}

TEST(LumoHostRun, PackSampleReadsAClassAndTranslatesIt) {
    // Both ways of handing over the pack folder must give the same results. The ASSERT inside the
    // loop leaves the whole test, so a failed run with --pack means --pack-files is not tried; the
    // mode printed with a failure tells the two apart.
    for (const char* mode : {"--pack", "--pack-files"}) {
        const HostRun run = runPage(std::string("--quiet-log 2 ") + mode + " " + examples + "/pack " + examples + "/read-class.js");
        ASSERT_EQ(run.status, 0) << mode;
        EXPECT_TRUE(allJsonLines(run));
        // The 22 here ties three checks together: the script's open report, the length on the slot
        // 7 line and the translated report must all give the same size. A changed sample class
        // needs all three edited.
        EXPECT_TRUE(contains(run, R"({"slot":0,"name":"read-class.open","object":"_kova_global","args":["1000","true","22"]})")) << mode;
        EXPECT_TRUE(contains(run, R"({"slot":7,"length":22})")) << mode;
        EXPECT_TRUE(contains(run, R"({"slot":0,"name":"lumo-host.translated","object":"_kova_global","args":["22"]})")) << mode;
    }
}

TEST(LumoHostRun, PagesPrintTheirReportsAndFacts) {
    {
        // RUN_PAGE declares the variable named in its first argument, so each page sits in its own
        // braces and can use the name run again.
        RUN_PAGE(run, "--quiet-log 5 " + examples + "/page-activex.html");
        EXPECT_TRUE(contains(run, R"("name":"ActiveXObject")"));
        EXPECT_TRUE(contains(run, R"("name":"GetBaseName")"));
        EXPECT_TRUE(contains(run, R"({"slot":0,"name":"alert","object":"window","args":["1"]})"));
        // The location string comes from the URL a script's location.replace set: "/" until then.
        EXPECT_TRUE(contains(run, R"({"host":"facts","location":"/")"));
    }
    {
        RUN_PAGE(run, "--quiet-log 5 " + examples + "/page-heapspray.html");
        const std::vector<std::string> reports = reportLines(run);
        // Guards the indexing below. With a single report, size() - 2 would wrap round to a huge
        // unsigned index, and with none, back() would be undefined. Only the last two reports are
        // pinned; the page may send others before them.
        ASSERT_GE(reports.size(), 2u);
        EXPECT_NE(reports[reports.size() - 2].find("ConcatShellCode"), std::string::npos);
        EXPECT_EQ(reports.back(), R"({"slot":0,"name":"alert","object":"window","args":["A shell code string is concatenated"]})");
    }
    {
        RUN_PAGE(run, "--quiet-log 5 " + examples + "/page-timers.html");
        // These three checks look for each report on its own, so they do not fix the order in
        // which the timers and the alert come.
        EXPECT_TRUE(contains(run, R"({"slot":0,"name":"setTimeOut","object":"window","args":["ran = 'timeout'"]})"));
        EXPECT_TRUE(contains(run, R"({"slot":0,"name":"setInterval2","object":"window","args":["tick"]})"));
        EXPECT_TRUE(contains(run, R"({"slot":0,"name":"alert","object":"window","args":["onload timeout 5"]})"));
    }
}

TEST(LumoHostRun, WrittenScriptsRunNestedUntilTheRunLimit) {
    {
        RUN_PAGE(run, "--quiet-log 5 " + examples + "/page-write.html");
        // The comparison takes in the whole list, so a missing, extra or reordered report fails.
        // The createElement entry is sent by the script inside the written markup; its place
        // directly after the write, ahead of the later entries, shows that the written script runs
        // at once and not after the page's own script.
        EXPECT_EQ(reportLines(run),
                  (std::vector<std::string>{
                      R"j({"slot":0,"name":"write","object":"document","args":["<iframe id=f></iframe><script>var s=document.createElement('SCRIPT')</script>"]})j",
                      R"j({"slot":0,"name":"createElement","object":"document","args":["script"]})j",
                      R"j({"slot":0,"name":"getElementById","object":"document","args":["q"]})j",
                      R"j({"slot":0,"name":"write","object":"document","args":["??"]})j",
                      R"j({"slot":0,"name":"alert","object":"window","args":["undefined,true"]})j",
                  }));
        // The walk after the run finds the written iframe and the written script, run once.
        EXPECT_TRUE(contains(run, R"j("name":"IFRAME","position":1,"attrs":1,"attr":{"id":"f"}})j"));
        // The delimiter j is needed because the script text ends in a parenthesis followed by a
        // quote, which would close a plain raw string early.
        EXPECT_TRUE(contains(run, R"j({"walk":"script","text":"var s=document.createElement('SCRIPT')","original":"var s=document.createElement('SCRIPT')","src":null,"executed":1})j"));
    }
    {
        RUN_PAGE(run, "--quiet-log 5 " + examples + "/page-write-chain.html");
        const std::string write = R"j({"slot":0,"name":"write","object":"document","args":["<script>document.write(chain)</script>"]})j";
        // Each written script writes the same markup again, one level deeper, so the reports are
        // identical. The list is 20 writes and then one RangeError, 21 in all; a change to the
        // nesting limit changes the 20.
        std::vector<std::string> expected(20, write);
        expected.push_back(R"j({"slot":0,"name":"Exception","object":"_global","args":["\n: 1: RangeError: Recursion too deep\nthrow RangeError('Recursion too deep')\n^\n"]})j");
        EXPECT_EQ(reportLines(run), expected);
    }
}

// The replace report comes before the alert that reads the new parts; the location export then
// answers the new URL.
TEST(LumoHostRun, BrowserIdentitySampleReplacesTheLocation) {
    RUN_PAGE(run, "--quiet-log 5 --url http://h/ " + examples + "/browser-identity.html");
    const std::vector<std::string> reports = reportLines(run);
    // An ASSERT, as the lines below index reports 0 to 2 directly.
    ASSERT_EQ(reports.size(), 3u);
    // Just the start and the end of the identity report are compared, so the part between them can
    // change without breaking the test.
    EXPECT_NE(reports[0].find(R"("args":["Mozilla/4.0 )"), std::string::npos);
    EXPECT_NE(reports[0].find("|5|6|100x100|0\"]}"), std::string::npos);
    EXPECT_EQ(reports[1], R"({"slot":0,"name":"replace","object":"Location","args":["http://h:8080/p?q=1"]})");
    EXPECT_EQ(reports[2], R"({"slot":0,"name":"alert","object":"window","args":["h:8080|?q=1|http://h:8080/p?q=1"]})");
    EXPECT_TRUE(contains(run, R"({"walk":"location","code":0,"text":"http://h:8080/p?q=1"})"));
}

TEST(LumoHostRun, ElementProbesReportAndLeaveTheirMarks) {
    RUN_PAGE(run, "--quiet-log 5 " + examples + "/page-element-probes.html");
    EXPECT_EQ(reportLines(run), (std::vector<std::string>{
        R"({"slot":0,"name":"setInnerHTML","object":"element","args":["<object classid=\"CLSID:D27CDB6E-AE6D-11CF-96B8-444553540000\"></object>"]})",
        R"({"slot":0,"name":"isComponentInstalled","object":"htmlbodyelement","args":["{abcd-12ef}","componentid"]})",
        R"({"slot":0,"name":"getElementById","object":"document","args":["next"]})",
        R"({"slot":0,"name":"getElementById","object":"document","args":["login"]})",
        R"({"slot":0,"name":"alert","object":"window","args":["true"]})",
    }));
    // Index 0 has to appear twice over: in the click and submit lists of this line, and in the
    // separate clicked and submitted lines of the walk.
    EXPECT_TRUE(contains(run, R"("click":[0],"submit":[0]})"));
    EXPECT_TRUE(contains(run, R"({"walk":"clicked","code":0,"indexes":[0]})"));
    EXPECT_TRUE(contains(run, R"({"walk":"submitted","code":0,"indexes":[0]})"));
}

// The probe pages: every report of the object, script, xml and VML bindings, of style
// declarations and attribute text edited by script, of the window's, history's and body's members
// and of nodes made by script, in order.
TEST(LumoHostRun, ProbePagesSendTheirExactReports) {
    const std::string pages = LUMO_HOST_PAGES;
    // The tail shared by both plug-in log lines. Each case supplies the start up to the comma
    // after its text, and the two joined make one full line. The doubled backslashes are JSON
    // escapes, kept as they are by the raw string.
    const std::string plugInLog = R"("file":"..\\emulation\\v8bindings\\WebCore\\bindings\\v8\\custom\\V8HTMLPlugInElementCustom.cpp","line":110})";
    // The two lists are held to different rules: reports must equal the page's whole report list
    // in order, while each of logLines must occur exactly once, anywhere in the output. An empty
    // logLines checks nothing.
    struct PageCase {
        const char* page;
        std::vector<std::string> reports;
        std::vector<std::string> logLines;
    };
    // To add a page, list every report it sends, since a single unlisted one fails the case. A
    // text holding a parenthesis before a quote, such as alert(1) in script-source.html, needs its
    // own raw string delimiter.
    const PageCase cases[] = {
        {"object-probes.html",
         {R"({"slot":0,"name":"getElementById","object":"document","args":["movie"]})",
          R"({"slot":0,"name":"getclassid","object":"document.OBJECT[movie]","args":["clsid:d27cdb6e-ae6d-11cf-96b8-444553540000"]})",
          R"({"slot":0,"name":"GetVariable","object":"document.OBJECT[movie]","args":["$version"]})",
          R"({"slot":0,"name":"Play","object":"document.OBJECT[movie]","args":[]})",
          R"({"slot":0,"name":"setAttribute","object":"document.OBJECT","args":["Foo","1"]})"},
         {R"({"slot":6,"level":1,"text":"Read Property: GetVariable",)" + plugInLog,
          R"({"slot":6,"level":1,"text":"Read Property: Play",)" + plugInLog}},
        {"script-source.html",
         {R"({"slot":0,"name":"createElement","object":"document","args":["script"]})",
          R"({"slot":0,"name":"setattribute","object":"document.script","args":["http://e/x.js"]})"},
         {R"x({"slot":2,"text":"alert(1)"})x"}},
        {"xml-island.html",
         {R"({"slot":0,"name":"getElementById","object":"document","args":["x"]})",
          R"({"slot":0,"name":"recordset","object":"htmlxmlelement","args":["recordset"]})",
          R"({"slot":0,"name":"recordset","object":"htmlxmlelement","args":["Fields"]})",
          R"({"slot":0,"name":"CacheSize","object":"htmlxmlelement","args":["5"]})"},
         {}},
        {"vml-chains.html",
         {R"({"slot":0,"name":"setmarginLeft","object":"_vgRuntimeStyle","args":["12px"]})",
          R"({"slot":0,"name":"isComponentInstalled","object":"htmlVShapelement","args":["abc","2","true"]})",
          R"({"slot":0,"name":"arrayAttrSetter","object":"dashstyle","args":["1"]})",
          R"({"slot":0,"name":"setlength","object":"dashstyle.array","args":["5"]})",
          R"({"slot":0,"name":"itemAttrSetter","object":"array","args":["x"]})",
          R"({"slot":0,"name":"isComponentInstalled","object":"htmlvstrokelement","args":[]})"},
         {}},
        {"style-declarations.html",
         {R"({"slot":0,"name":"style","object":"CSSStyleRule","args":["get"]})",
          R"({"slot":0,"name":"alert","object":"window","args":["color: 77 !important; color: 67; |"]})",
          R"({"slot":0,"name":"alert","object":"window","args":["color: 81 !important; |important"]})",
          R"({"slot":0,"name":"style","object":"CSSStyleRule","args":["get"]})",
          R"({"slot":0,"name":"style","object":"CSSStyleRule","args":["get"]})",
          R"({"slot":0,"name":"style","object":"CSSStyleRule","args":["get"]})",
          R"({"slot":0,"name":"style","object":"CSSStyleRule","args":["get"]})",
          R"({"slot":0,"name":"alert","object":"window","args":["width: -0px; width: 0px; width: 0px; width: -0px; "]})"},
         {}},
        {"attribute-text-split.html",
         {R"({"slot":0,"name":"getElementById","object":"document","args":["d"]})",
          R"({"slot":0,"name":"alert","object":"window","args":["hello|hello|he|llo|2"]})"},
         {}},
        {"window-methods.html",
         {R"({"slot":0,"name":"alert","object":"window","args":["true|true|true|true|true|undefined|undefined|Illegal invocation|Illegal invocation"]})",
          R"({"slot":0,"name":"alert","object":"window","args":["true|true|true|undefined|undefined"]})",
          R"({"slot":0,"name":"alert","object":"window","args":["undefined|undefined|undefined|1|true|undefined|Illegal invocation|Illegal invocation|Illegal invocation"]})"},
         {}},
        {"body-handlers.html",
         {R"({"slot":0,"name":"alert","object":"window","args":["function|true|function onunload(event) {/  bye(1)/}|true|null|null|function"]})"},
         {}},
        {"script-made-nodes.html",
         {R"({"slot":0,"name":"createElement","object":"document","args":["iframe"]})",
          R"j({"slot":0,"name":"appendchild(iframe)","object":"BODY","args":["","","width: 2px; visibility: hidden; "]})j",
          R"({"slot":0,"name":"createElement","object":"document","args":["style"]})",
          R"({"slot":0,"name":"createElement","object":"document","args":["style"]})",
          R"({"slot":0,"name":"selectorText","object":"CSSStyleRule","args":["p.x"]})",
          R"({"slot":0,"name":"getElementById","object":"document","args":["late"]})",
          R"({"slot":0,"name":"getElementById","object":"document","args":["early"]})",
          R"({"slot":0,"name":"alert","object":"window","args":["0|1|p.x|true|"]})"},
         {}},
        {"no-body.html", {R"({"slot":0,"name":"alert","object":"window","args":["0|BODY|true|true|1"]})"}, {}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.page);
        // Run without --quiet-log, unlike most page tests here, because object-probes.html expects
        // slot 6 log lines of level 1 in the output.
        RUN_PAGE(run, pages + "/" + c.page);
        EXPECT_EQ(reportLines(run), c.reports);
        for (const std::string& line : c.logLines)
            EXPECT_EQ(countContaining(run, line), 1) << line;
    }
}

// slice without arguments prints a raw line, which the host keeps off its JSON lines.
TEST(LumoHostRun, CanvasPixelWritesAreReported) {
    const std::string errors = testing::TempDir() + "lumo_host_canvas_errors.txt";
    // The second argument names the file that receives the raw line, which keeps it out of the
    // output that allJsonLines checks.
    const HostRun run = runPage("--quiet-log 5 " + examples + "/canvas-pixels.html", errors);
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(allJsonLines(run));
    // The SetImageData reports carry the values as the script gave them, while the alert shows
    // what was stored: 300 is reported but reads back as 255, and 12.5 as 13.
    EXPECT_EQ(reportLines(run), (std::vector<std::string>{
        R"({"slot":0,"name":"getElementById","object":"document","args":["c"]})",
        R"({"slot":0,"name":"SetImageData","object":"CanvasPixelArray","args":["300"]})",
        R"({"slot":0,"name":"SetImageData","object":"CanvasPixelArray","args":["12.5"]})",
        R"({"slot":0,"name":"SetImageData","object":"CanvasPixelArray","args":["?"]})",
        R"({"slot":0,"name":"alert","object":"window","args":["255,13,"]})",
    }));
    std::ifstream printed(errors);
    // The extra parentheses round the first iterator keep this from being read as a function
    // declaration. Had the file not opened, the text would be empty and the search below would
    // fail.
    const std::string text((std::istreambuf_iterator<char>(printed)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("args length is wrong!\n"), std::string::npos);
}

TEST(LumoHostRun, NodeAndElementReports) {
    {
        RUN_PAGE(run, "--quiet-log 5 " + examples + "/page-iframe.html");
        for (const char* line : {R"({"slot":0,"name":"setAttribute","object":"document.iframe","args":["width","1"]})",
                                 R"({"slot":0,"name":"setAttribute","object":"document.iframe","args":["height","1"]})",
                                 R"({"slot":0,"name":"setAttribute","object":"document.iframe","args":["style","visibility:hidden"]})",
                                 R"j({"slot":0,"name":"appendchild(iframe)","object":"BODY","args":["1","1",""]})j"})
            EXPECT_EQ(countContaining(run, line), 1) << line;
    }
    {
        RUN_PAGE(run, std::string(LUMO_HOST_PAGES) + "/page-nodes.html");
        // Append and insert of a made script send its text; the replace sends nothing.
        EXPECT_EQ(countContaining(run, R"({"slot":2,"text":""})"), 2);
        EXPECT_TRUE(contains(run, R"({"slot":0,"name":"alert","object":"window","args":["abc"]})"));
        // The message and its source position are looked for separately, so the two checks do not
        // prove that they stand on the same line.
        EXPECT_TRUE(contains(run, R"({"slot":6,"level":0,"text":"GenericNode Getter foo",)"));
        EXPECT_TRUE(contains(run, R"("file":"WebCore/bindings/v8/custom/V8GenericNode.cpp","line":145})"));
        EXPECT_TRUE(contains(run, R"({"slot":0,"name":"setAttribute","object":"document.object","args":["classid","clsid:0"]})"));
        // The silent counterpart of the classid check: that attribute gives a report, the pair
        // title and quiet must give none.
        EXPECT_FALSE(contains(run, R"("args":["title","quiet"])"));
        EXPECT_TRUE(contains(run, R"({"slot":0,"name":"alert","object":"window","args":["object SCRIPT"]})"));
    }
}

TEST(LumoHostRun, StyleRuleReadsAreReported) {
    RUN_PAGE(run, "--quiet-log 5 " + examples + "/css-om.html");
    // selectorText and style each appear twice because every read sends its own report, even when
    // it gives the same value as before. Dropping repeated reads would fail here.
    const std::vector<std::string> expected = {
        R"({"slot":0,"name":"selectorText","object":"CSSStyleRule","args":["div p"]})",
        R"({"slot":0,"name":"style","object":"CSSStyleRule","args":["get"]})",
        R"({"slot":0,"name":"style","object":"CSSStyleRule","args":["get"]})",
        R"({"slot":0,"name":"selectorText","object":"CSSStyleRule","args":["div p"]})",
        R"({"slot":0,"name":"alert","object":"window","args":["div p"]})",
    };
    EXPECT_EQ(reportLines(run), expected);
}

TEST(LumoHostRun, RefusesWhatItCannotRun) {
    // These runs are meant to fail, so they use runHost and look at the exit status alone; 2
    // stands for a refusal in each case.
    EXPECT_EQ(runHost("").status, 2);
    EXPECT_EQ(runHost(examples + "/missing.js").status, 2);
    EXPECT_EQ(runHost("page.html").status, 2);
    // report.js runs well in the first test, so the refusal here can only come from the missing
    // folder, and on the next line from the options. There the first option is well formed and the
    // second has a value that is no number, so one bad option is enough to refuse the run.
    EXPECT_EQ(runHost("--pack /nonexistent-folder " + examples + "/report.js").status, 2);
    EXPECT_EQ(runHost("--option 4=1 --option 1=x " + examples + "/report.js").status, 2);
}

}  // namespace

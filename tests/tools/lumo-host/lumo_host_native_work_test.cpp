// End to end: pages whose scripts spend their time in long native calls, run by lumo-host with a
// time-out.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host_run.h"

namespace {

using lumohosttest::alertLine;
using lumohosttest::contains;
using lumohosttest::reportLines;
using lumotest::QuietTime;
using std::chrono::milliseconds;

const std::string pages = LUMO_HOST_PAGES;

// A termination that arrives while a native call runs ends the script when the call returns, on
// methods and on accessors alike: the host's first termination is its last. Each single call ends
// well within the two seconds the host waits after its termination, also on a slow machine.
TEST(LumoHostNativeWork, LoopsOfLongNativeCallsEndAtTheTimeOut) {
    const char* loops[] = {"set-loop.html", "btoa-loop.html", "image-data-loop.html", "inner-html-loop.html"};
    for (const char* page : loops) {
        SCOPED_TRACE(page);
        const lumohosttest::HostRun run = lumohosttest::runToTimeOuts(2000, 1, "--quiet-log 1 " + pages + "/" + page);
        ASSERT_EQ(run.status, 0);
        EXPECT_TRUE(contains(run, "[QA_Auto] timeout, terminate the running script."));
        EXPECT_FALSE(contains(run, "still alive after termination terminate again"));
        EXPECT_TRUE(contains(run, R"({"host":"facts")"));
    }
}

// A page whose div d has `children` elements, which the parser makes before any script runs, so
// that no time-out of a slow build cuts the making short; its first script runs `setup`, its second
// runs `step` in an endless loop, its third alerts "next".
std::string loopOverManyChildrenPage(const std::string& name, int children, const std::string& setup,
                                     const std::string& step) {
    const std::string path = testing::TempDir() + name + ".html";
    std::ofstream page(path);
    page << "<html><body><div id=d>";
    for (int i = 0; i < children; ++i)
        page << "<i></i>";
    page << "</div><script>" << setup << "</script><script>for (;;) { " << step
         << " }</script><script>alert('next');</script></body></html>";
    return path;
}

// Every road from script into native code hands on a termination asked for while its call runs:
// an accessor row with data (a style property), a named, an indexed and a call-as-function handler,
// a window-shadow row, an interface constructor and a function an accessor answers (document.write).
// Each loop ends at its time-out, and the page's next script runs. The named and call-as-function
// handlers look through a large document, the second named loop with a walk of it after each
// change; each single call of every road ends well within the second the host waits after its
// termination, also on a slow machine, and a walk it stops leaves nothing behind.
TEST(LumoHostNativeWork, LoopsOfEveryRoadIntoNativeCodeEndAtTheTimeOut) {
    const std::string loops[] = {
        pages + "/style-row-loop.html",
        loopOverManyChildrenPage("named-handler-loop", 20000, "var k = 0;", "window['zz' + (k++)];"),
        loopOverManyChildrenPage("named-walk-loop", 20000, "var k = 0; document.getElementById('d').lastChild.id = 'x';",
                                 "document.body.title = k++; window.x;"),
        loopOverManyChildrenPage("indexed-handler-loop", 20000, "var L = document.getElementById('d').childNodes;",
                                 "L[100000000];"),
        loopOverManyChildrenPage("call-as-function-loop", 20000, "var all = document.all;", "all('nosuch', 0);"),
        pages + "/shadow-row-loop.html",
        pages + "/constructor-loop.html",
        pages + "/written-function-loop.html"};
    for (const std::string& page : loops) {
        SCOPED_TRACE(page);
        const lumohosttest::HostRun run = lumohosttest::runToTimeOuts(1000, 1, "--quiet-log 1 " + page);
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(lumohosttest::countContaining(run, "[QA_Auto] timeout, terminate the running script."), 1);
        EXPECT_FALSE(contains(run, "still alive after termination terminate again"));
        const std::vector<std::string> reports = reportLines(run);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), R"({"slot":0,"name":"alert","object":"window","args":["next"]})");
    }
}

// A loop of writes ends at its time-out even where a write hands on no termination as it returns. One
// write that outlasts the time-out (the conversion of a text of 10^8 characters, a quarter of a
// second, which the write then refuses as too big) ends its script as it returns: the statement
// after it does not run.
TEST(LumoHostNativeWork, AWriteThatOutlastsTheTimeOutEndsItsScriptAsItReturns) {
    const lumohosttest::HostRun run =
        lumohosttest::runToTimeOuts(100, 1, "--quiet-log 1 " + pages + "/written-call-outlasting.html");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(lumohosttest::countContaining(run, "[QA_Auto] timeout, terminate the running script."), 1);
    EXPECT_EQ(reportLines(run),
              (std::vector<std::string>{
                  R"({"slot":0,"name":"write","object":"document","args":["BigContentSize","size=100000008"]})",
                  alertLine("next")}));
}

// A typed array made from, or set from, an array of 10^8 holes stops its walk at the time-out: the
// script ends there instead of going on after the walk. btoa refuses a text whose encoding would
// be too long for a string before it reads the text.
TEST(LumoHostNativeWork, SparseArrayWalksEndAtTheTimeOutAndTooLongEncodingsAreRefused) {
    // The host waits one time-out after its termination; a walk stopped there frees its 100 MB
    // array, for which the sanitizer's allocator marks the block's whole shadow.
    const QuietTime lastStep{milliseconds(100), milliseconds(300)};
    const int timeoutMs = static_cast<int>(lumotest::onASlowMachine(lastStep).count());
    const lumohosttest::HostRun walks =
        lumohosttest::runToTimeOuts(timeoutMs, 2, "--quiet-log 1 " + pages + "/typed-array-sparse.html");
    ASSERT_EQ(walks.status, 0);
    EXPECT_EQ(lumohosttest::countContaining(walks, "[QA_Auto] timeout, terminate the running script."), 2);
    EXPECT_FALSE(contains(walks, "still alive after termination terminate again"));
    EXPECT_EQ(reportLines(walks), std::vector<std::string>{R"({"slot":0,"name":"alert","object":"window","args":["next"]})"});

    // The refusal comes at once.
    const lumohosttest::HostRun refusal = lumohosttest::runPageWithin(
        QuietTime{milliseconds(100), milliseconds(100)}, "--quiet-log 1 " + pages + "/btoa-refusal.html");
    ASSERT_EQ(refusal.status, 0);
    EXPECT_EQ(reportLines(refusal),
              std::vector<std::string>{R"({"slot":0,"name":"alert","object":"window","args":["RangeError: Invalid string length"]})"});
}

// A termination that arrives while a script value is converted ends its script: no conversion,
// and no catch in the native call, hands the script an exception it could catch instead. The
// page's later scripts still run.
TEST(LumoHostNativeWork, TerminationsDuringConversionsEndTheirScripts) {
    const lumohosttest::HostRun run =
        lumohosttest::runToTimeOuts(1000, 4, "--quiet-log 1 " + pages + "/conversions-terminated.html");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(reportLines(run), std::vector<std::string>{R"({"slot":0,"name":"alert","object":"window","args":["last"]})"});
    EXPECT_EQ(lumohosttest::countContaining(run, "[QA_Auto] timeout, terminate the running script."), 4);
}

// A page whose first script moves the later script elements to the bottom of a chain `depth`
// deep; each of them runs `body` (which sees `bottom`, the chain's deepest element), then one
// removes a script element that therefore never runs.
std::string deepChainPage(int depth, int scripts, const std::string& name, const std::string& body) {
    const std::string path = testing::TempDir() + "deep-chain-" + name + "-" + std::to_string(depth) + ".html";
    std::ofstream page(path);
    page << "<html><body><script>var R = 0, all = document.getElementsByTagName('script'), later = [];"
            "for (var i = 1; i < all.length; i++) later.push(all[i]);"
            "var chain = document.createElement('span'), bottom = chain;"
            "for (var i = 0; i < later.length; i++) chain.appendChild(later[i]);"
            "for (var i = 1; i < " << depth << "; i++) { var outer = document.createElement('span');"
            "outer.appendChild(chain); chain = outer; }"
            "document.body.appendChild(chain);</script>";
    for (int i = 0; i < scripts; ++i)
        page << "<script>R++;" << body << "</script>";
    page << "<script>var gone = document.getElementById('gone'); gone.parentNode.removeChild(gone);</script>"
            "<script id=gone>R += 1000000</script><script>alert(R)</script></body></html>";
    return path;
}

// The sanitizer build, many times slower at each script's turn, runs a smaller page for its
// checks of memory; the normal build's page shows the walks' cost: 12,000 walks of a chain 160,000
// deep took the old code minutes.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kChainDepth = 20000, kChainScripts = 1500;
#else
constexpr int kChainDepth = 160000, kChainScripts = 12000;
#endif
// What one such page takes on a quiet machine: 3.6 s of processor time in the normal build, with
// room for the walk of the document that follows.
constexpr QuietTime kChainPageRun{milliseconds(12000), milliseconds(12000)};

// At each script's turn the host asks whether the element is still in the document: the answers
// for elements at the bottom of one chain walk it once, not once per element (12,000 walks of a
// chain 160,000 deep took minutes), also when every script changes the tree elsewhere or takes
// out an element that already ran. A removal of the asked element is still seen.
TEST(LumoHostNativeWork, ScriptsAtTheBottomOfADeepChainDoNotWalkItEachTurn) {
    const struct {
        const char* name;
        const char* body;
    } turns[] = {
        {"unchanged", ""},
        {"attribute", "document.body.title = R;"},
        {"elsewhere", "document.body.removeChild(document.body.appendChild(document.createElement('i')));"},
        {"ran", "bottom.removeChild(bottom.firstChild);"},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.name);
        const lumohosttest::HostRun run = lumohosttest::runPageKilledAfter(
            kChainPageRun, "--quiet-log 5 " + deepChainPage(kChainDepth, kChainScripts, turn.name, turn.body));
        ASSERT_EQ(run.status, 0);
        const std::vector<std::string> reports = reportLines(run);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), alertLine(std::to_string(kChainScripts)));
    }
}

// Zero-filled blocks of 2 GiB cost no time up front: the script goes on well within its time-out
// (a first touch of 2 GiB costs seconds). The sanitizer's allocator marks every byte of the blocks
// it hands out: a time of its own. The native memory budget (option 12) is raised to room for two
// of them: its default of 2 GiB holds no largest array buffer beside the page's nodes.
TEST(LumoHostNativeWork, LargestBuffersAndImageDataAreMadeWithinTheTimeOut) {
    const lumohosttest::HostRun run = lumohosttest::runPageWithin(
        QuietTime{milliseconds(100), milliseconds(60000)},
        "--option 12=8589934592 --quiet-log 1 " + pages + "/big-buffers.html");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run, R"({"slot":0,"name":"alert","object":"window","args":["2147483647,2147483647,2147395600,2147395600"]})"));
    EXPECT_FALSE(contains(run, "[QA_Auto] timeout, terminate the running script."));
}

// With no room left, each maker answers the script with its own exception; the run goes on.
TEST(LumoHostNativeWork, BuffersAndImageDataWithoutRoomAreTheScriptsExceptions) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator needs the whole address space";
#endif
    constexpr long kAddressSpaceKiB = 8L << 20;
    const lumohosttest::HostRun run = lumohosttest::runPageWithin(
        QuietTime{milliseconds(500), milliseconds(500)}, "--quiet-log 1 " + pages + "/buffers-without-room.html",
        kAddressSpaceKiB);
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run, R"({"slot":0,"name":"alert","object":"window","args":["ReferenceError: ArrayBuffer size is )"
                              R"(not a small enough positive integer.|ReferenceError: Uint8ArrayConstructor create buffer )"
                              R"(failed.|undefined|undefined"]})"));
    EXPECT_TRUE(contains(run, R"({"host":"facts")"));
}

// Repeated lookups that find nothing answer from what the first one counted, and the arguments
// of document.write are joined once: both pages end well within their time-outs, with their
// answers.
TEST(LumoHostNativeWork, RepeatedLookupsAndManyWrittenPiecesEndWithinTheTimeOut) {
    std::string joined;
    for (int i = 0; i < 60000; ++i)
        joined += "<u>y</u>";
    const struct {
        const char* page;
        QuietTime script;
        std::vector<std::string> lines;
    } cases[] = {
        {"lookup-loops.html", {milliseconds(800), milliseconds(15000)},
         {R"({"slot":0,"name":"getElementById","object":"document","args":["f"]})", alertLine("0,50005,50000,50000,50000,0")}},
        {"write-arguments.html", {milliseconds(1000), milliseconds(20000)},
         {R"({"slot":0,"name":"write","object":"document","args":[")" + joined + R"("]})", alertLine("60000,true,true")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const lumohosttest::HostRun run = lumohosttest::runPageWithin(c.script, "--quiet-log 1 " + pages + "/" + c.page);
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(reportLines(run), c.lines);
        EXPECT_FALSE(contains(run, "[QA_Auto] timeout, terminate the running script."));
    }
}

// Reads of the sheet list after each change of a large page: changes that move no style element
// cost the read nothing, and styles added to a small part of the page are found without a walk of
// the rest (a walk of the whole page at every read took seconds).
TEST(LumoHostNativeWork, SheetListReadsAfterChangesEndWithinTheTimeOut) {
    const lumohosttest::HostRun run = lumohosttest::runPageWithin(QuietTime{milliseconds(2500), milliseconds(40000)},
                                                                  "--quiet-log 1 " + pages + "/style-list-reads.html");
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> reports = reportLines(run);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), alertLine("detached:5000 body:5000 removed:5000 text:5000 style:501500 p999"));
    EXPECT_FALSE(contains(run, "[QA_Auto] timeout, terminate the running script."));
}

// A page of scripts each of which removes the next: the host's run of every script reads the
// hook's marker on the window, a name no element carries, so the page costs time linear in its
// scripts.
TEST(LumoHostNativeWork, ScriptsRemovingTheNextRunInLinearTime) {
    constexpr int kScripts = 40000;
    std::string body = "<script>var ran = 0;</script>";
    for (int i = 0; i < kScripts; ++i) {
        body += "<script id='s" + std::to_string(i) + "'>ran++; var next = document.getElementById('s" +
                std::to_string(i + 1) + "'); if (next) next.parentNode.removeChild(next);</script>";
    }
    const std::string path = testing::TempDir() + "scripts-removing-the-next.html";
    std::ofstream(path) << "<html><body>" << body << "<script>alert(ran)</script></body></html>";
    const lumohosttest::HostRun run =
        lumohosttest::runPageKilledAfter(QuietTime{milliseconds(10000), milliseconds(60000)}, "--quiet-log 1 " + path);
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run, alertLine(std::to_string(kScripts / 2))));
}

}  // namespace

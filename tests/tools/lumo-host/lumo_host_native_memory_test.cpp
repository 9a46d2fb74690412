// End to end: pages that drive native memory outside the engine heap (pixel buffers, array
// buffers, text reads, script text), run by lumo-host under the native memory budget, in the
// normal build also under an address-space limit of 8 GiB, as hosts commonly run. The host goes
// on: the page's next script runs, the closing facts line comes, and the host exits with 0.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "host_run.h"

namespace {

using lumohosttest::alertLine;
using lumohosttest::contains;
using lumohosttest::reportLines;

const std::string pages = LUMO_HOST_PAGES;

constexpr const char* kBudgetReached =
    "out of memory: the native memory budget was reached, terminate the running script.";

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator needs the whole address space; a smaller budget stands in for the
// limit, so that the same pages fill the budget without the limit.
constexpr long kAddressSpaceKiB = 0;
constexpr uint64_t kLimitStandIn = uint64_t(256) << 20;
#else
constexpr long kAddressSpaceKiB = 8L << 20;
constexpr uint64_t kLimitStandIn = 0;
#endif

std::string budgetOption(uint64_t bytes)
{
    return bytes ? " --option 12=" + std::to_string(bytes) : "";
}

struct TimedRun {
    lumohosttest::HostRun run;
    double seconds;
};

TimedRun runPage(const std::string& arguments)
{
    const auto started = std::chrono::steady_clock::now();
    lumohosttest::HostRun run =
        lumohosttest::runHostWithinHangBound("--quiet-log 1 " + arguments, kAddressSpaceKiB);
    return { std::move(run), std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() };
}

void expectTheHostWentOn(const lumohosttest::HostRun& run)
{
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run, R"({"host":"facts")"));
    EXPECT_TRUE(lumohosttest::allJsonLines(run));
}

// The bytes of the "kept N BYTES" alert.
uint64_t keptBytes(const std::vector<std::string>& reports)
{
    const std::string prefix = R"({"slot":0,"name":"alert","object":"window","args":["kept )";
    for (const std::string& line : reports) {
        if (line.rfind(prefix, 0) == 0)
            return std::stoull(line.substr(line.find(' ', prefix.size()) + 1));
    }
    return 0;
}

// Pixel buffers of 2 GB and smaller, kept until they are refused: the budget ends them, not the
// address space, so the next script's heap grows (before, the engine's next heap growth aborted
// the host under the limit).
TEST(LumoHostNativeMemory, ImageDataKeptUntilRefusedLeavesRoomForTheNextScript)
{
    const uint64_t budget = kLimitStandIn ? kLimitStandIn : uint64_t(2) << 30;
    const TimedRun page = runPage("--timeout 60000" + budgetOption(kLimitStandIn) + " " + pages + "/image-data-kept.html");
    expectTheHostWentOn(page.run);
    const std::vector<std::string> reports = reportLines(page.run);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), alertLine("next 1000000"));
    const uint64_t kept = keptBytes(reports);
    EXPECT_LE(kept, budget);
    EXPECT_GE(kept, budget / 2);
}

// The bytes of each maker's blocks in the "kept N N ..." alert, a block being 32 MiB.
std::vector<uint64_t> keptPerMaker(const std::vector<std::string>& reports)
{
    const std::string prefix = R"({"slot":0,"name":"alert","object":"window","args":["kept )";
    std::vector<uint64_t> bytes;
    for (const std::string& line : reports) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        size_t at = prefix.size();
        while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
            size_t end = 0;
            bytes.push_back(std::stoull(line.substr(at), &end) << 25);
            at += end + 1;
        }
    }
    return bytes;
}

// Every maker of blocks (array buffers, typed arrays, data views, created and read pixel arrays,
// and the engine's own shared array buffers)
// keeps blocks until the budget refuses one, then drops them: each fills the budget again, as
// what the one before dropped is collected before a refusal; the next script's heap grows.
TEST(LumoHostNativeMemory, EachMakerKeepsBlocksUpToTheBudgetAndTheNextScriptRuns)
{
    const uint64_t budget = kLimitStandIn ? kLimitStandIn : uint64_t(2) << 30;
    const TimedRun page = runPage("--timeout 60000" + budgetOption(kLimitStandIn) + " " + pages + "/buffers-kept.html");
    expectTheHostWentOn(page.run);
    const std::vector<std::string> reports = reportLines(page.run);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), alertLine("next 1000000"));
    const std::vector<uint64_t> kept = keptPerMaker(reports);
    ASSERT_EQ(kept.size(), 7u);
    for (size_t maker = 0; maker < kept.size(); ++maker) {
        EXPECT_LE(kept[maker], budget) << "maker " << maker;
        EXPECT_GE(kept[maker], budget / 2) << "maker " << maker;
    }
}

// Each maker refused at the budget answers the script with the exception a buffer too large for
// the heap gets; the script goes on.
TEST(LumoHostNativeMemory, BuffersRefusedAtTheBudgetAreTheScriptsExceptions)
{
    const TimedRun page = runPage("--timeout 60000" + budgetOption(kLimitStandIn) + " " + pages + "/buffers-without-room.html");
    expectTheHostWentOn(page.run);
    EXPECT_TRUE(contains(page.run, alertLine("ReferenceError: ArrayBuffer size is not a small enough positive integer.|"
                                             "ReferenceError: Uint8ArrayConstructor create buffer failed.|undefined|undefined")));
    EXPECT_FALSE(contains(page.run, kBudgetReached));
}

// Buffers, pixel arrays and text reads made and dropped, ten times the budget in all: the budget
// counts what lives, so none of them is refused.
TEST(LumoHostNativeMemory, BlocksThatDieDoNotFillTheBudget)
{
    const TimedRun page = runPage("--timeout 60000" + budgetOption(64 << 20) + " " + pages + "/transient-blocks.html");
    expectTheHostWentOn(page.run);
    EXPECT_EQ(reportLines(page.run),
              (std::vector<std::string>{ R"({"slot":0,"name":"getElementById","object":"document","args":["c"]})",
                                         alertLine("made 671088640") }));
    EXPECT_FALSE(contains(page.run, kBudgetReached));
}

// Reads of 12.8 MB of text, each held: at the budget of 64 MiB the read that would pass it ends
// the script (before, all eight were held, and at 800 MB a read the same page reached 7.2 GB).
TEST(LumoHostNativeMemory, HeldTextReadsEndTheirScriptAtTheBudget)
{
    const TimedRun page = runPage("--timeout 60000" + budgetOption(64 << 20) + " " + pages + "/text-reads-held.html");
    expectTheHostWentOn(page.run);
    EXPECT_TRUE(contains(page.run, kBudgetReached));
    const std::vector<std::string> reports = reportLines(page.run);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.front(), alertLine("read 1"));
    EXPECT_LT(reports.size(), 1u + 8u);  // not every read came
    EXPECT_EQ(reports.back(), alertLine("next"));
}

// Strings a script hands to the document (a text node's data, attribute values), each of 2^26
// units copied to 128 MB, kept until the budget refuses one: the script ends there and the next
// one runs (before, the copies were not counted, and a copy that found no memory wrote through a
// null pointer).
TEST(LumoHostNativeMemory, ScriptStringsTheDocumentKeepsEndTheScriptAtTheBudget)
{
    for (const char* page : {"script-strings-kept-as-text.html", "script-strings-kept-as-attributes.html"}) {
        SCOPED_TRACE(page);
        const TimedRun run = runPage("--timeout 60000" + budgetOption(256 << 20) + " " + pages + "/" + page);
        expectTheHostWentOn(run.run);
        EXPECT_TRUE(contains(run.run, kBudgetReached));
        EXPECT_EQ(reportLines(run.run).back(), alertLine("next"));
        EXPECT_FALSE(contains(run.run, alertLine("kept all")));
    }
}

// A road that makes native memory from script strings, through the page native-memory-roads.html.
struct Road {
    const char* name;
    uint64_t itemBytes;  // what one made thing holds natively, about
    bool kept;           // kept until the script is ended, else dropped as made
    uint64_t budget;     // 0: the default, or the stand-in of the sanitizer build
    bool nextRuns;       // what was kept is garbage once its script is ended
};

std::string roadURL(const Road& road, uint64_t budget)
{
    // Four times the budget in all: kept, it passes the budget far; dropped, it never fills it.
    const uint64_t count = 4 * budget / road.itemBytes;
    return "http://localhost/roads.html#" + std::string(road.name) + ":" + std::to_string(count) + ":" +
           (road.kept ? "kept" : "dropped");
}

// Text made natively from script strings (character data edits and splits, markup parsed from
// them, style text and the style objects parsed from it), attribute records of clones, nodes
// dropped as they are made, the static lists of selector queries and named reads, the name caches
// of children collections, listener registrations and listeners, and the parent names that
// ActiveX child objects keep: what is kept ends its script at the budget, long before four times
// the budget (before, every text was kept, 1.8 GB under a budget of 256 MiB, attribute records
// reached 7.7 GB under any budget, and the lists, caches, registrations, listeners and names did
// not count at all), and a split is whole or ends its script, never a head without its tail; what
// is dropped is collected before a node or a body passes the limit (before, the second of two
// rounds of 500,000 dropped nodes was ended under 100 MiB).
TEST(LumoHostNativeMemory, EveryRoadThatKeepsNativeMemoryEndsItsScriptAtTheBudget)
{
    // The rows of kept text fill a budget of 256 MiB in seconds; the default one takes a minute.
    constexpr uint64_t kTextBudget = uint64_t(256) << 20;
    const Road roads[] = {
        { "appendData", 2 << 20, true, kTextBudget, true },
        { "insertData", 2 << 20, true, kTextBudget, true },
        { "replaceData", 2 << 20, true, kTextBudget, true },
        { "splitText", 2 << 20, true, kTextBudget, true },
        { "innerHTML", 4 << 20, true, kTextBudget, true },
        { "cssText", 256 << 10, true, kTextBudget, true },
        { "attributes", 200 * 64, true, kTextBudget, true },
        // The document keeps its sheets, past the limit, after the script is ended.
        { "styleSheets", 1 << 20, true, kTextBudget, false },
        { "appendData", 2 << 20, false, uint64_t(64) << 20, true },
        { "styleText", 1 << 20, false, uint64_t(64) << 20, true },
        { "nodes", 384, false, uint64_t(32) << 20, true },
        // Lists and caches of a thousand elements, kept with the collection or list.
        { "querySelectorAll", 8 << 10, true, uint64_t(16) << 20, true },
        { "namedItems", 8 << 10, true, uint64_t(8) << 20, true },
        { "childrenNames", 64 << 10, true, uint64_t(32) << 20, true },
        // The window keeps its listeners, and the objects live as long as the page's worker, past
        // the limit, after the script is ended.
        { "listeners", 100 * (128 + 256), true, uint64_t(16) << 20, false },
        { "activeXNames", 1 << 20, true, uint64_t(32) << 20, false },
    };
    for (const Road& road : roads) {
        const uint64_t budget = road.budget ? road.budget : kLimitStandIn ? kLimitStandIn : uint64_t(2) << 30;
        SCOPED_TRACE(roadURL(road, budget));
        const TimedRun page = runPage("--timeout 120000" + budgetOption(road.budget ? road.budget : kLimitStandIn) +
                                      " --url " + roadURL(road, budget) + " " + pages + "/native-memory-roads.html");
        expectTheHostWentOn(page.run);
        const std::vector<std::string> reports = reportLines(page.run);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(contains(page.run, kBudgetReached), road.kept);
        EXPECT_FALSE(contains(page.run, alertLine("kept all")));
        EXPECT_FALSE(contains(page.run, R"("args":["lost text)"));
        EXPECT_EQ(contains(page.run, alertLine("made all")), !road.kept);
        if (road.nextRuns)
            EXPECT_EQ(reports.back(), alertLine("next"));
    }
}

// WebAssembly memories are reserved outside the budget: the emulated browser has none.
TEST(LumoHostNativeMemory, PagesFindNoWebAssembly)
{
    const TimedRun run = runPage("--timeout 60000 " + pages + "/webassembly-absent.html");
    expectTheHostWentOn(run.run);
    EXPECT_EQ(reportLines(run.run), std::vector<std::string>{alertLine("undefined")});
}

// One read of 800 MB of text, 100 clones sharing 8 MB, stops at the time-out of a second instead
// of running to its end (before, 21 s on a loaded machine, with 1.7 GB resident). Measured
// against the same page without the read, in the same run: the read adds the time-out and the
// few seconds a machine ten times slower takes to stop the copy and free it.
TEST(LumoHostNativeMemory, ALongTextReadEndsAtTheTimeOut)
{
    const TimedRun setUp = runPage("--timeout 1000 " + pages + "/text-read-set-up.html");
    expectTheHostWentOn(setUp.run);
    const TimedRun page = runPage("--timeout 1000 " + pages + "/text-read-long.html");
    expectTheHostWentOn(page.run);
    EXPECT_TRUE(contains(page.run, "[QA_Auto] timeout, terminate the running script."));
    EXPECT_EQ(reportLines(page.run), (std::vector<std::string>{ alertLine("made"), alertLine("next") }));
    const lumotest::QuietTime stopAndFree{std::chrono::milliseconds(500), std::chrono::milliseconds(2000)};
    EXPECT_LT(page.seconds - setUp.seconds,
              1.0 + std::chrono::duration<double>(lumotest::onASlowMachine(stopAndFree)).count());
}

// Script text of 2049 text children sharing 2 MB, past the largest string: the page's reads and
// the host's answer at once, the null string and "" (before, the page's reads ran into the
// time-out and the host's read of the script had not answered after 300 s).
TEST(LumoHostNativeMemory, ScriptTextPastTheLargestStringIsReadAtOnce)
{
    const TimedRun page = runPage("--timeout 60000 " + pages + "/script-text-past-largest.html");
    expectTheHostWentOn(page.run);
    EXPECT_EQ(reportLines(page.run),
              (std::vector<std::string>{ R"({"slot":0,"name":"getElementById","object":"document","args":["later"]})",
                                         alertLine(R"(textContent null, text \"\")"), alertLine("next") }));
    EXPECT_TRUE(contains(page.run, R"({"walk":"script","text":"","original":"","src":null,"executed":1})"));
    EXPECT_LT(page.seconds, 60.0);
}

// A text longer than the engine's largest string but within the library's: every read of it
// answers null, as a read past the library's largest does (before, each answered undefined).
// The sanitizer build skips it: the page holds gigabytes of text. Making the text and the reads
// that copy it take some ten seconds on a quiet machine, mostly in first touches of fresh memory.
TEST(LumoHostNativeMemory, TextsPastTheEnginesLargestStringReadAsNull)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "gigabytes of text";
#endif
    const TimedRun page =
        runPage("--timeout 250000" + budgetOption(uint64_t(8) << 30) + " " + pages + "/texts-past-the-engine-string.html");
    expectTheHostWentOn(page.run);
    EXPECT_EQ(reportLines(page.run),
              (std::vector<std::string>{ R"({"slot":0,"name":"getElementById","object":"document","args":["d"]})",
                                         alertLine("null null null null null null null null 536870912"), alertLine("next") }));
}

}  // namespace

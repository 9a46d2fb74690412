// End to end: scripts whose code or patterns need more compile room than the native memory budget
// has, on every road a script's text is compiled by (a page's scripts, written scripts, handler
// attributes, timer code, eval and Function, a script file and its own eval) and a pattern parsed
// by (the RegExp constructor, a string matched, a literal). It is not compiled, the running script
// ends at the budget and the next one runs; the same code at a small size compiles and runs.
// Before, a compile of 2^28 units took the engine's zones to 7 GB, a parse of 2^24 alternatives
// to 8 GB, and the host was aborted.
#include <gtest/gtest.h>

#include <string>

#include "host_run.h"

namespace {

using lumohosttest::alertLine;
using lumohosttest::contains;

const std::string pages = LUMO_HOST_PAGES;

constexpr const char* kBudgetReached =
    "out of memory: the native memory budget was reached, terminate the running script.";
// 2^20 statements of four units need 640 MiB of room, ten times the budget.
const std::string kBudget = " --option 12=" + std::to_string(64 << 20);

lumohosttest::HostRun runWithBudget(const std::string& arguments)
{
    return lumohosttest::runHostWithinHangBound("--quiet-log 2 --timeout 60000" + kBudget + " " + arguments);
}

void expectTheHostWentOn(const lumohosttest::HostRun& run)
{
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run, R"({"host":"facts")"));
    EXPECT_TRUE(lumohosttest::allJsonLines(run));
}

TEST(LumoHostCompileRoom, CodeWithoutRoomIsNotCompiledOnAnyRoad)
{
    for (const char* road : { "eval", "indirectEval", "Function", "setTimeout", "write", "handler", "RegExp", "match", "literal" }) {
        for (const bool big : { true, false }) {
            const std::string url = std::string("http://localhost/compile.html#") + road + (big ? ":big" : ":small");
            SCOPED_TRACE(url);
            const lumohosttest::HostRun run = runWithBudget("--url " + url + " " + pages + "/compile-room.html");
            expectTheHostWentOn(run);
            EXPECT_EQ(contains(run, kBudgetReached), big);
            EXPECT_EQ(contains(run, alertLine(std::string("compiled ") + road)), !big);
            EXPECT_TRUE(contains(run, alertLine("next")));
        }
    }
}

// A script file is compiled whole; its eval is compiled as in a page.
TEST(LumoHostCompileRoom, ScriptFilesAskForRoomToo)
{
    const std::string statements = "x=1;";
    const std::string compiled = "kova_report('compiled', 'x', 1);";
    struct File {
        const char* name;
        std::string text;
        bool fits;
    };
    std::string big, small;
    for (int i = 0; i < 1 << 20; i++)
        big += statements;
    for (int i = 0; i < 1 << 10; i++)
        small += statements;
    const File files[] = {
        { "compile-room-big", big + compiled, false },
        { "compile-room-small", small + compiled, true },
        { "compile-room-eval-big", "eval('x=1;'.repeat(1 << 20) + \"" + compiled + "\");", false },
        { "compile-room-eval-small", "eval('x=1;'.repeat(1 << 10) + \"" + compiled + "\");", true },
    };
    for (const File& file : files) {
        SCOPED_TRACE(file.name);
        const lumohosttest::TempPage script(std::string(file.name) + ".js", file.text);
        const lumohosttest::HostRun run = runWithBudget(script.path());
        ASSERT_EQ(run.status, 0);
        EXPECT_TRUE(lumohosttest::allJsonLines(run));
        EXPECT_EQ(contains(run, kBudgetReached), !file.fits);
        EXPECT_EQ(contains(run, R"("name":"compiled")"), file.fits);
    }
}

// Patterns of groups nested deeper than a thousand are refused as the parse meets them: the passes
// after it recurse once a level (before, 5000 groups aborted the host at the first match, "process
// out of memory (RegExpCompiler)", and 100,000 lookaheads or quantified groups crashed it).
TEST(LumoHostCompileRoom, PatternsNestAtMostAThousandDeep)
{
    const struct {
        const char* kind;
        int depth;
        const char* said;  // null: only the next script speaks
    } rows[] = {
        { "group", 1000, "matched" },
        { "group", 1001, "threw SyntaxError" },
        { "capture", 1000, "matched" },
        { "capture", 5000, "threw SyntaxError" },
        { "lookahead", 10000, "threw SyntaxError" },
        { "quantified", 1000, "matched" },
        { "quantified", 10000, "threw SyntaxError" },
        { "literal", 1000, "matched" },
        // A literal's pattern is checked as its script is compiled, which then fails whole.
        { "literal", 5000, nullptr },
    };
    for (const auto& row : rows) {
        const std::string url = std::string("http://localhost/nesting.html#") + row.kind + ":" + std::to_string(row.depth);
        SCOPED_TRACE(url);
        const lumohosttest::HostRun run = runWithBudget("--url " + url + " " + pages + "/regexp-nesting.html");
        expectTheHostWentOn(run);
        if (row.said)
            EXPECT_TRUE(contains(run, alertLine(row.said)));
        else
            EXPECT_FALSE(contains(run, alertLine("matched")));
        EXPECT_TRUE(contains(run, alertLine("next")));
    }
}

// A function compiled at its first call asks for its room then: once the budget is full it is not
// compiled (before, it was, whatever the budget held).
TEST(LumoHostCompileRoom, FunctionsCompiledAtTheirFirstCallAskForRoomToo)
{
    for (const bool full : { true, false }) {
        const std::string url = std::string("http://localhost/lazy.html#") + (full ? "full" : "free");
        SCOPED_TRACE(url);
        const lumohosttest::HostRun run = runWithBudget("--url " + url + " " + pages + "/lazy-compile-room.html");
        expectTheHostWentOn(run);
        EXPECT_EQ(contains(run, kBudgetReached), full);
        EXPECT_EQ(contains(run, alertLine("called")), !full);
        EXPECT_TRUE(contains(run, alertLine("next")));
    }
}

// A compile the engine cannot go without asks for no room: the positions of a thrown exception,
// read for its report after the function's bytecode was flushed and the budget filled (before,
// the refused compile ended the process, "Failed to compile shared info that was already compiled
// before").
TEST(LumoHostCompileRoom, CompilesTheEngineCannotGoWithoutAskForNoRoom)
{
    const lumohosttest::HostRun run = runWithBudget(pages + "/flushed-function-report.html");
    expectTheHostWentOn(run);
    EXPECT_TRUE(contains(run, alertLine("filled")));
}

// Under an address-space limit that leaves less than a compile's room free, whatever the budget:
// the compile is not made and its script ends as at a failed allocation. Before, the engine's
// zones could not grow in the middle of the compile and the host was aborted ("process out of
// memory (Zone)", a pattern of 600,000 alternatives under 1.5 GB).
TEST(LumoHostCompileRoom, CodeWithoutAddressSpaceIsNotCompiled)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator needs the whole address space";
#else
    constexpr long kAddressSpaceKiB = 1500000;
    const std::string kNoBudget = " --option 12=" + std::to_string(uint64_t(1) << 40);
    const struct {
        const char* name;
        const char* script;
        bool fits;
    } compiles[] = {
        { "eval", "eval('x=1;'.repeat(1 << 22));", false },  // 2.5 GiB of room
        { "eval-small", "eval('x=1;'.repeat(1 << 10));", true },
        { "pattern", "var s = []; for (var i = 0; i < 6e5; i++) s.push('x' + i.toString(36) + 'y');"
                     "new RegExp(s.join('|')).exec('b');", false },  // 1.3 GiB
        { "pattern-small", "new RegExp('a|'.repeat(1000) + 'b').exec('b');", true },
    };
    for (const auto& compile : compiles) {
        SCOPED_TRACE(compile.name);
        const lumohosttest::TempPage page(std::string("address_space_") + compile.name + ".html",
                                          std::string("<html><head></head><body><script>") + compile.script +
                                              "alert('compiled')</script><script>alert('next')</script></body></html>");
        const lumohosttest::HostRun run = lumohosttest::runHostWithinHangBound(
            "--quiet-log 2 --timeout 60000" + kNoBudget + " " + page.path(), kAddressSpaceKiB);
        expectTheHostWentOn(run);
        EXPECT_EQ(contains(run, "out of memory: an allocation failed, terminate the running script."), !compile.fits);
        EXPECT_EQ(contains(run, alertLine("compiled")), compile.fits);
        EXPECT_TRUE(contains(run, alertLine("next")));
    }
#endif
}

}  // namespace

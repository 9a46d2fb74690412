// End to end: one native call whose cost grows with its argument, given a huge argument, under a
// time-out. Each page's first script makes the call once and then loops, so its time-out comes
// during the call or right after it; the page's next script reports "next".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_run.h"

namespace {

using lumohosttest::alertLine;
using lumohosttest::contains;
using lumohosttest::countContaining;
using lumohosttest::distinctlyMarked;
using lumohosttest::repeated;
using lumohosttest::reportLines;

const std::string pages = LUMO_HOST_PAGES;

// Thirty times what a stopped parse may take after its termination was asked for (100 ms); the
// host also waits this long for the script to end before it prints a "still alive" line. The
// arguments are kept to some ten million units (the copies of the longest, a few tens of
// megabytes, take a tenth of that on an idle machine), since a copy made after the request is
// not cut short; an argument the host is handed in a report, which is copied and written out
// whole, is kept to a million.
constexpr int kTimeoutMs = 3000;

// The page's first script ends at its one time-out, with no second termination asked for, and its
// next script runs.
void expectEndsAtTheTimeOut(int timeoutMs, const std::string& page) {
    const lumohosttest::HostRun run = lumohosttest::runToTimeOuts(timeoutMs, 1, "--quiet-log 1 " + page);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(countContaining(run, "[QA_Auto] timeout, terminate the running script."), 1);
    EXPECT_FALSE(contains(run, "still alive after termination terminate again"));
    const std::vector<std::string> reports = reportLines(run);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), alertLine("next"));
}

// Markup parses (fragments, a write), style sheet, rule, declaration, selector and media parses,
// argument conversions, report texts and exception blocks, each with an argument of millions of
// units, and a pattern's compile (before, its 20,000 case-insensitive classes ran 28 s past the
// time-out).
TEST(LumoHostLongCalls, EachLongCallEndsItsScriptAtTheTimeOut) {
    const char* calls[] = {
        "inner-html-tags",      // innerHTML = '<b></b>' x 2e6
        "inner-html-comment",   // innerHTML of a comment of 2^23 units
        "inner-html-raw-text",  // innerHTML of a textarea's text of 2^23 units
        "inner-html-read",      // innerHTML read of 2^18 nodes, after they were parsed
        "clone-node",           // cloneNode(true) of 2^18 nodes, after they were parsed
        "outer-html",           // outerHTML = '<b></b>' x 6e5 (converted, then dropped)
        "insert-adjacent-html", // insertAdjacentHTML of '<b></b>' x 6e5 (ignored)
        "document-write",       // '<p>' x 1e6
        "style-text",           // a style element's text: 'a{color:red}' x 2^19
        "style-inner-html",     // a style element's innerHTML: 'a{color:red}' x 2^19
        "insert-rule",          // one rule of 2^19 declarations
        "insert-rule-token",    // one rule whose value is a string of 2^22 units
        "css-text",             // cssText = 'color:red;' x 2^20
        "style-property",       // style.color = an identifier of 2^22 units
        "selector",             // querySelector of 2^22 selectors
        "media-text",           // mediaText = 'screen,' x 2^20
        "alert",                // alert of 2^22 units
        "writeln",              // writeln of 2^20 units (no write limit): reported, then written
        "prototype-write",      // the document prototype's write of 2^20 units (no write limit)
        "unescape",             // unescape of '%u9090' x 2^18, reported by its hook
        "eval-comment",         // eval of a comment of 2^20 units, reported by its hook
        "timer-code",           // setTimeout of code of 2^20 units: reported, run, its exception reported
        "regexp-case-classes",  // a case-insensitive pattern of 20,000 classes of every unit, compiled
    };
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        expectEndsAtTheTimeOut(kTimeoutMs, pages + "/long-call-" + call + ".html");
    }
}

// Ten times what a stopped parse may take. Each parse below, of about the most source or pattern
// the default budget has room for, ran seconds past its time-out before (its termination was only
// served after it).
constexpr int kParseTimeoutMs = 1000;

// A page whose first script is `source` and then loops: the page's own script is compiled with no
// report of its text, which a script's string compile would make first.
std::string pageRunning(const std::string& source) {
    return "<html><head></head><body><script>" + source +
           "\nfor (;;) {}</script><script>alert('next')</script></body></html>";
}

// A sloppy direct eval of `evalSource` under 2000 blocks of 70 context variables each: each
// function the eval hoists out of a block, and each var it declares, is looked up in all of them.
std::string evalUnderContextBlocks(const std::string& evalSource) {
    const std::string block = "{let " + distinctlyMarked("a", "=0,", 69) + "a69=0;";
    return "var src = " + evalSource + "; function outer() {" + repeated(block, 2000) + "eval(src);" +
           repeated("}", 2000) + "} outer();";
}

// A script's parse and compile and a pattern's parse and compile (from the constructor or a string
// pattern, or as a literal in the script's source), each of millions of units, and the conversion
// of a BigInt literal's value. Before, these scripts ran 0.3 to 15 s past a time-out of 1 s.
TEST(LumoHostLongCalls, EachLongParseEndsItsScriptAtTheTimeOut) {
    const struct {
        const char* name;
        std::string source;  // of the page's first script
    } parses[] = {
        {"functions", "[" + repeated("()=>0,", 1 << 21) + "0]"},
        {"declarations", "{" + distinctlyMarked("let a", ";", 800000) + "}"},
        {"pattern-literal", "/" + repeated(".", 4500000) + "/"},
        {"eval-hoisting", evalUnderContextBlocks("'{' + 'function f(){}'.repeat(30000) + '}'")},
        {"eval-declarations", evalUnderContextBlocks("'var f;'.repeat(30000)")},
        {"pattern", "new RegExp('.'.repeat(8e6));"},
        // a quick parse, then a compile of a million alternatives
        {"pattern-compile", "'b'.match('a|'.repeat(1e6) + 'c');"},
        // 600,000 distinct alternatives, sorted, emitted and optimized for some 3.5 s
        {"pattern-alternatives",
         "var s = []; for (var i = 0; i < 6e5; i++) s.push('x' + i.toString(36) + 'y'); 'b'.match(s.join('|'));"},
        {"bigint", "x = " + repeated("1", 10000000) + "n;"},
        // compiled first, with terminations postponed, to size the objects it makes
        {"bigint-constructor", "function P() { this.v = " + repeated("1", 10000000) + "n; } new P();"},
        // a key's value in decimal
        {"bigint-key", "x = {0x" + repeated("f", 3000000) + "n: 1};"},
        // an asm.js module importing, a thousand times and with another arity, a function whose
        // compile fails (its full parse is too deep): each import compiled it again, with the
        // termination held back
        {"asm-imports", "window.f = function (a) { var s = '" + repeated("a", 2000000) + "'; return " +
                            repeated("(", 1400) + "1" + repeated(")", 1400) + "; };"
                            "function M(stdlib, foreign, heap) { 'use asm';" + distinctlyMarked("var i", " = foreign.f;", 1000) +
                            "function g() {" + distinctlyMarked("i", "();", 1000) + "} return g; }"
                            "M(window, {f: f}, new ArrayBuffer(65536));"},
    };
    for (const auto& parse : parses) {
        SCOPED_TRACE(parse.name);
        const lumohosttest::TempPage page(std::string("long_parse_") + parse.name + ".html", pageRunning(parse.source));
        expectEndsAtTheTimeOut(kParseTimeoutMs, page.path());
    }
}

// A script of one line of ten million units that fails to compile: its exception report and log
// line carry a thousand units of the line. Before, each carried the line and a caret line as long,
// some 20 MB written out after the compile.
TEST(LumoHostLongCalls, AOneLineScriptThatFailsToCompileIsReportedInPart) {
    // With the finishing time-out: on a slow machine a time-out of seconds may come before the
    // compile fails.
    const lumohosttest::TempPage page("long_parse_one-line.html", pageRunning("var a = [" + repeated("1", 10000000) + " ]];"));
    const lumohosttest::HostRun run = lumohosttest::runPage("--quiet-log 1 " + page.path());
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(countContaining(run, "SyntaxError: Unexpected token ']'"), 2);  // the report and the log
    for (const std::string& line : run.lines) {
        if (line.find("SyntaxError") != std::string::npos) {
            EXPECT_LT(line.size(), 4000u);
        }
    }
    const std::vector<std::string> reports = reportLines(run);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), alertLine("next"));
}

// A termination that lands while a literal's value is made (a BigInt of millions of digits) ends
// only the script: the host aborted ("Check failed") when compiles let terminations through and
// the compile made the value.
TEST(LumoHostLongCalls, ATerminationWhileALiteralIsMadeEndsOnlyTheScript) {
    const struct {
        const char* name;
        std::string source;
    } literals[] = {
        {"bigint-constant", "x = " + repeated("1", 6000000) + "n;"},
        {"bigint-element", "x = [0, " + repeated("1", 6000000) + "n];"},
    };
    for (const auto& literal : literals) {
        SCOPED_TRACE(literal.name);
        const lumohosttest::TempPage page(std::string("long_parse_") + literal.name + ".html", pageRunning(literal.source));
        const lumohosttest::HostRun run =
            lumohosttest::runToTimeOuts(kParseTimeoutMs, 1, "--quiet-log 1 " + page.path());
        ASSERT_EQ(run.status, 0);
        const std::vector<std::string> reports = reportLines(run);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), alertLine("next"));
    }
}

}  // namespace

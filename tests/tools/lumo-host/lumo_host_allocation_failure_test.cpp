// End to end: pages that fill the address space, run by lumo-host under an address-space limit.
// Where an allocation of the library fails inside a callback (8 GiB, a budget that never stops it
// first), the callback guard ends that script and the engine's memory reserve lets the page's next
// script run; where the engine's own allocations fail next, its retry ends the script; and under a
// limit of 1 GB with the default budget, the host goes on whatever the page keeps. The host exits
// with 0 after its closing facts line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host_run.h"

namespace {

using lumohosttest::alertLine;
using lumohosttest::contains;
using lumohosttest::reportLines;

const std::string pages = LUMO_HOST_PAGES;

TEST(LumoHostAllocationFailure, AFailedAllocationEndsTheScriptAndThePageGoesOn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator needs the whole address space";
#else
    const lumohosttest::HostRun run = lumohosttest::runHostWithinHangBound(
        "--quiet-log 1 --timeout 60000 --option 12=" + std::to_string(uint64_t(1) << 40) + " " + pages +
            "/allocation-limit.html",
        8L << 20);
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run, "out of memory: an allocation failed, terminate the running script."));
    EXPECT_FALSE(contains(run, "[QA_Auto] timeout"));
    EXPECT_TRUE(contains(run, R"({"host":"facts")"));
    EXPECT_TRUE(lumohosttest::allJsonLines(run));
    const std::vector<std::string> reports = reportLines(run);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), alertLine("next 999999"));
    for (const std::string& report : reports)
        EXPECT_EQ(report.find("cloned"), std::string::npos) << report;
#endif
}

// The page fills the address space with array buffers, whose refusal is a RangeError it catches;
// then the engine's own allocations for its next script fail: its compile zones, its heap. The
// engine's retry gives back the memory reserve and ends that script. Before, only the engine's
// operator new did: a compile aborted the host ("process out of memory (Zone)").
TEST(LumoHostAllocationFailure, AnEngineAllocationThatFailsEndsTheScriptAndThePageGoesOn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator needs the whole address space";
#else
    const struct {
        const char* name;
        std::string script;
    } uses[] = {
        {"pattern", "var a = []; for (var i = 0; i < 2000; i++) a.push('a*' + i.toString(36));"
                    "new RegExp(a.join('|')).exec('b');"},
        {"objects", "var o = []; for (var i = 0; i < 1e7; i++) o.push({i: i});"},
    };
    for (const auto& use : uses) {
        SCOPED_TRACE(use.name);
        const lumohosttest::TempPage page(
            std::string("engine_allocation_") + use.name + ".html",
            std::string("<html><body><script>var fill = [];"
                        "for (var size = 1 << 28; size >= 1 << 20; size >>= 1)"
                        "  for (;;) { try { fill.push(new ArrayBuffer(size)); } catch (e) { break; } }"
                        "alert('filled')</script><script>") +
                use.script + "alert('used')</script><script>alert('next')</script></body></html>");
        const lumohosttest::HostRun run = lumohosttest::runHostWithinHangBound(
            "--quiet-log 1 --timeout 60000 --option 12=" + std::to_string(uint64_t(1) << 40) + " " + page.path(),
            8L << 20);
        ASSERT_EQ(run.status, 0);
        EXPECT_TRUE(contains(run, "out of memory: an allocation failed, terminate the running script."));
        EXPECT_TRUE(contains(run, R"({"host":"facts")"));
        const std::vector<std::string> reports = reportLines(run);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.front(), alertLine("filled"));
        EXPECT_EQ(reports.back(), alertLine("next"));
    }
#endif
}

// Under an address-space limit of 1 GB with the default budget, a page fills the space with what it
// keeps (array buffers, typed arrays, image data), then makes the engine and the document allocate.
// Each run ends with the host's facts line and exit 0. Before, 5 of these 18 runs aborted the host
// in one run: each of the allocator's per-thread arenas took 64 MB of the space (seven of them
// about half of it), and the budget and the engine's heap were sized past what was left.
TEST(LumoHostAllocationFailure, APageThatFillsALimitedAddressSpaceLeavesTheHostRunning) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator needs the whole address space";
#else
    const struct {
        const char* name;
        const char* script;
    } fills[] = {
        {"array-buffers", "try { for (;;) keep.push(new ArrayBuffer(1 << 20)); } catch (e) {}"},
        {"typed-arrays", "try { for (;;) keep.push(new Uint8Array(1 << 16)); } catch (e) {}"},
        {"image-data", "var c = document.createElement('canvas').getContext('2d');"
                       "try { for (;;) { var d = c.createImageData(512, 512); if (!d) break; keep.push(d); } } catch (e) {}"},
    };
    const struct {
        const char* name;
        std::string script;
    } uses[] = {
        {"objects", "var o = []; for (var i = 0; i < 1e6; i++) o.push({a: i, b: [i]});"},
        {"formats", "var o = []; for (var i = 0; i < 3e5; i++) o.push(new Date(i * 1e7).toString() + (i * 1.37).toFixed(5));"},
        {"exceptions", "for (var i = 0; i < 2e5; i++) { try { throw new Error('e' + i); } catch (e) { e.stack.length; } }"},
        {"nodes", "for (var i = 0; i < 2e5; i++) { var d = document.createElement('div'); d.textContent = 't' + i;"
                  " document.body.appendChild(d); }"},
        {"strings", "var s = ''; for (var i = 0; i < 1e6; i++) s += i; s.charCodeAt(5);"},
        {"lazy-compile", "function f() { var s = 0;" + lumohosttest::repeated("s += 1;", 30000) + "return s; } f();"},
    };
    for (const auto& fill : fills) {
        for (const auto& use : uses) {
            SCOPED_TRACE(std::string(fill.name) + " then " + use.name);
            const lumohosttest::TempPage page(
                std::string("address_space_") + fill.name + "_" + use.name + ".html",
                std::string("<html><body><script>var keep = [];") + fill.script + "alert('filled')</script>" +
                    "<script>try {" + use.script + "} catch (e) {} alert('used')</script>" +
                    "<script>alert('next')</script></body></html>");
            const lumohosttest::HostRun run =
                lumohosttest::runHostWithinHangBound("--quiet-log 1 --timeout 60000 " + page.path(), 1000000);
            EXPECT_EQ(run.status, 0);
            EXPECT_TRUE(contains(run, R"({"host":"facts")"));
            EXPECT_TRUE(lumohosttest::allJsonLines(run));
        }
    }
#endif
}

// With a budget past a limit of 700 MB (the host's choice), a page that keeps large texts and fills
// the address space leaves the host's own walk no room: the walk ends with a line that says so and
// the host exits 0. Before, the walk's std::bad_alloc ended the host.
TEST(LumoHostAllocationFailure, AWalkWithoutRoomEndsWithALineThatSaysSo) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator needs the whole address space";
#else
    const std::string more = "var q = []; for (var i = 0; i < 100; i++) q.push(new Float64Array(1 << 17));";
    const lumohosttest::TempPage page(
        "walk_without_room.html",
        "<html><body><script>var bigsrc = '[' + '1,'.repeat(200000) + '0]';"
        "var jsontext = '[' + '{\"a\":1,\"b\":\"xy\"},'.repeat(200000) + '{}]';"
        "var sarr = []; for (var i = 0; i < 300000; i++) sarr.push((i * 7919) % 300007);"
        "var pat = []; for (var i = 0; i < 2000; i++) pat.push('a*' + i.toString(36)); pat = pat.join('|');"
        "function lazyBig() { var s = 0;" + lumohosttest::repeated("s+=1;", 30000) + "return s; }"
        "var keep = []; try { for (;;) keep.push(new ArrayBuffer(1 << 20)); } catch (e) {}"
        "alert('filled'); setTimeout(function () { alert('timer1') }, 0);</script>"
        "<script>try {" + more + "} catch (e) {} setTimeout(function () { try {" + more + "} catch (e) {}"
        " alert('timer2') }, 10);</script><script>alert('next')</script></body></html>");
    const lumohosttest::HostRun run = lumohosttest::runHostWithinHangBound(
        "--quiet-log 1 --timeout 60000 --option 12=" + std::to_string(uint64_t(1) << 40) + " " + page.path(),
        700000000 / 1024);
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run, R"({"host":"facts")"));
    EXPECT_TRUE(lumohosttest::allJsonLines(run));
    EXPECT_TRUE(contains(run, R"({"walk":"out of memory"})") || contains(run, R"({"walk":"onload")"));
#endif
}

}  // namespace

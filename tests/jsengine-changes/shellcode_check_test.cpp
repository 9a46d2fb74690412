#include <gtest/gtest.h>


#include "jsengine-changes/script_harness.h"

namespace {

using enginetest::ScriptHarness;

const char* const kHit = "concatShellCode(ConcatHeapspraySliceCode)";

struct ConcatCase {
    const char* name;
    const char* operands;  // defines `first` and `second`, built unchecked
    bool hit;
};

// With throwing off: whether `first + second` reaches the hook.
const ConcatCase kConcatCases[] = {
    {"two-byte 0x0C0C doubled hits at the seam", "first = second = units(0x0C0C, 16000)", true},
    {"ASCII doubled", "first = second = units(0x41, 16000)", false},
    {"Latin-1 0x90 doubled", "first = second = units(0x90, 16000)", true},
    {"result of exactly 16000 units", "first = second = units(0x0C0C, 8000)", false},
    {"result of 16001 units", "first = units(0x0C0C, 8001); second = units(0x0C0C, 8000)", true},
    {"right operand all A", "first = units(0x4E00, 16000); second = units(0x41, 200)", true},
    {"right operand all B", "first = units(0x4E00, 16000); second = units(0x42, 200)", false},
    {"right operand all 0x0C", "first = units(0x4E00, 16000); second = units(0x0C, 200)", true},
    {"right operand all 0x90", "first = units(0x4E00, 16000); second = units(0x90, 200)", true},
    {"filler only", "first = units(0x4E00, 16000); second = ' \\t-\\0'.repeat(50)", false},
    {"two distinct values", "first = units(0x4E00, 16000); second = 'BC'.repeat(100)", true},
    {"three distinct values", "first = units(0x4E00, 16000); second = 'BCD'.repeat(67)", true},
    {"four distinct values", "first = units(0x4E00, 16000); second = 'BCDE'.repeat(50)", false},
    {"fourth distinct value at unit 99",
     "first = units(0x4E00, 16000); second = 'BC'.repeat(49) + 'D' + 'E'.repeat(50)", false},
    {"fourth distinct value after the scanned units",
     "first = units(0x4E00, 16000); second = 'BC'.repeat(50) + 'DE'.repeat(50)", true},
    {"seam before four distinct values",
     "first = units(0x0C0C, 16000); second = units(0x0C0C, 2) + 'BCDE'.repeat(50)", true},
    {"seam value not in the list", "first = second = units(0x0B0B, 16000)", false},
    {"seam broken in the left operand",
     "first = units(0x0C0C, 15999) + 'B'; second = units(0x0C0C, 2) + 'BCDE'.repeat(50)", false},
    {"right operand of exactly 100 A", "first = units(0x4E00, 16000); second = units(0x41, 100)", false},
    {"right operand of 101 A", "first = units(0x4E00, 16000); second = units(0x41, 101)", true},
    {"left operand of 3 units", "first = units(0x0C0C, 3); second = units(0x0C0C, 16000)", false},
    {"left operand of 4 units", "first = units(0x0C0C, 4); second = units(0x0C0C, 16000)", true},
    {"60 non-filler units", "first = units(0x4E00, 16000); second = 'A'.repeat(60) + ' '.repeat(140)", false},
    {"61 non-filler units", "first = units(0x4E00, 16000); second = 'A'.repeat(61) + ' '.repeat(139)", true},
    {"ASCII left, all-A right", "first = units(0x61, 16000); second = units(0x41, 200)", false},
    {"Latin-1 unit deep inside the left operand",
     "first = 'x'.repeat(8000) + '\\xe9' + 'x'.repeat(8000); second = units(0x41, 200)", true},
    {"Latin-1 unit behind the scanned units",
     "first = 'x'.repeat(16000); second = units(0x41, 150) + '\\xe9'", true},
    {"sliced right operand",
     "first = units(0x4E00, 16000); second = units(0x41, 1000).substring(1, 500)", true},
    {"external two-byte operands", "first = second = makeExternal(units(0x0C0C, 16000))", true},
    {"external Latin-1 operands", "first = second = makeExternal(units(0x90, 16000))", true},
    {"external ASCII operands", "first = second = makeExternal(units(0x41, 16000))", false},
    {"cons operands",
     "first = units(0x0C0C, 8000) + units(0x0C0C, 8000); second = 'A'.repeat(50) + 'A'.repeat(60)", true},
};

TEST(ShellCodeCheck, HeuristicDecidesWhetherTheHookIsCalled) {
    for (const ConcatCase& c : kConcatCases) {
        SCOPED_TRACE(c.name);
        ScriptHarness harness;
        ASSERT_EQ(harness.prepare(std::string("var first, second; ") + c.operands + "; 0"), "0");
        EXPECT_EQ(harness.run("(first + second).length"), harness.run("String(first.length + second.length)"));
        EXPECT_EQ(harness.takeHookLog(), c.hit ? kHit : "");
    }
}

// Every string-adding path of the engine reaches the check.
TEST(ShellCodeCheck, EveryConcatenationFormIsChecked) {
    const char* const forms[] = {
        "first + second",
        "first += second",
        "first.concat(second)",
        "`${first}${second}`",
        "String.prototype.concat.call(first, second)",
    };
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        ScriptHarness harness;
        harness.prepare("var first = units(0x0C0C, 16000), second = first; 0");
        EXPECT_EQ(harness.run(std::string("(") + form + ").length"), "32000");
        EXPECT_EQ(harness.takeHookLog(), kHit);
    }
}

TEST(ShellCodeCheck, PageContextThrowsOnceAfterTheHook) {
    ScriptHarness harness(enginetest::kRecordingHooks, true);
    harness.prepare("var s = units(0x0C0C, 16000); 0");
    const char* const attempt = "try { s += s; 'no error ' + s.length } catch (e) { (e instanceof Error) + ': ' + e.message }";
    EXPECT_EQ(harness.run(attempt), "true: A shell code string is concatenated");
    EXPECT_EQ(harness.run("s.length"), "16000");
    EXPECT_EQ(harness.takeHookLog(), kHit);
    // Later hits in the same context neither report nor throw.
    EXPECT_EQ(harness.run(attempt), "no error 32000");
    EXPECT_EQ(harness.takeHookLog(), "");
}

TEST(ShellCodeCheck, UncaughtDetectionErrorStopsTheScript) {
    ScriptHarness harness(enginetest::kRecordingHooks, true);
    harness.prepare("var s = units(0x0C0C, 16000); 0");
    EXPECT_EQ(harness.run("s + s; 'went on'"), "throws: Error: A shell code string is concatenated");
}

struct HookVariant {
    const char* name;
    const char* prelude;
    const char* log;  // hook log after the detection
};

// A context without a usable hook still gets the detection's Error; a hook's own
// exception is dropped.
TEST(ShellCodeCheck, DetectionThrowsWhateverTheHookDoes) {
    const HookVariant variants[] = {
        {"no hook", "var log = []; function units(c, n) { return String.fromCharCode(c).repeat(n); }", ""},
        {"hook is a string",
         "var log = []; var concatShellCode = 'x'; function units(c, n) { return String.fromCharCode(c).repeat(n); }",
         ""},
        {"hook throws",
         "var log = []; function concatShellCode(a) { log.push(a); throw new Error('from hook'); }"
         "function units(c, n) { return String.fromCharCode(c).repeat(n); }",
         "ConcatHeapspraySliceCode"},
        {"hook concatenates a hit itself",
         "var log = []; function concatShellCode(a) { var t = units(0x0C0C, 9000); t = t + t; log.push(a); }"
         "function units(c, n) { return String.fromCharCode(c).repeat(n); }",
         "ConcatHeapspraySliceCode"},
    };
    for (const HookVariant& v : variants) {
        SCOPED_TRACE(v.name);
        ScriptHarness harness(v.prelude, true);
        harness.prepare("var s = units(0x0C0C, 16000); 0");
        EXPECT_EQ(harness.run("try { s + s; 'no error' } catch (e) { e.message }"), "A shell code string is concatenated");
        EXPECT_EQ(harness.run("log.join()"), v.log);
    }
}

TEST(ShellCodeCheck, ContextWithoutDocumentIsOnlyReported) {
    ScriptHarness harness;
    harness.prepare("var s = units(0x0C0C, 16000); 0");
    EXPECT_EQ(harness.run("s += s; s.length"), "32000");
    EXPECT_EQ(harness.takeHookLog(), kHit);
}

TEST(ShellCodeCheck, HookIsCalledOnlyOncePerArming) {
    ScriptHarness harness;
    harness.prepare("var a = units(0x0C0C, 16000), b = units(0x9090, 16000); 0");
    harness.run("a + a; b + b; a + a");
    EXPECT_EQ(harness.takeHookLog(), kHit);
    // Re-arming without throwing: the next hit is reported and not thrown.
    v8::SetShellCodeThrow(0);
    EXPECT_EQ(harness.run("(b + b).length"), "32000");
    EXPECT_EQ(harness.takeHookLog(), kHit);
    // Re-arming with throwing, as a new page context does.
    v8::SetShellCodeThrow(1);
    EXPECT_EQ(harness.run("try { a + a; 'no error' } catch (e) { e.message }"), "A shell code string is concatenated");
    EXPECT_EQ(harness.takeHookLog(), kHit);
}

struct GrowthCase {
    const char* prelude;  // built unchecked
    const char* growth;   // reports nothing
    const char* grownLength;
    const char* nextAppend;  // reported
    const char* finalLength;
};

// A long string grown by a loop of appends stays unreported, and does not hide
// the next append that is a hit.
TEST(ShellCodeCheck, GrowingStringDoesNotHideTheNextHit) {
    const GrowthCase cases[] = {
        // A piece appended again and again is judged once; a different piece
        // is judged on its own.
        {"var plain = 'BCDE'.repeat(50), s = units(0x4E00, 16000); 0",
         "for (var i = 0; i < 1000; i++) s += plain; s.length", "216000", "s += units(0x41, 200); s.length",
         "216200"},
        // An ASCII string grown by all-A chunks is no hit; a non-ASCII unit
        // appended anywhere makes the next all-A append one.
        {"var chunk = units(0x41, 200), s = 'x'.repeat(16000); 0",
         "for (var i = 0; i < 2000; i++) s += chunk; s.length", "416000", "s += '\\xe9'; s += chunk; s.length",
         "416201"},
        // Two ASCII strings grown in turn, by appending and by prepending: a
        // non-ASCII unit in the second one still makes the next piece a hit.
        {"var chunk = units(0x41, 200), a = 'x'.repeat(16000), b = 'y'.repeat(16000); 0",
         "for (var i = 0; i < 2000; i++) { a += chunk; b += chunk; } a.length + b.length", "832000",
         "b += '\\xe9'; b += chunk; b.length", "416201"},
        {"var chunk = units(0x41, 200), a = 'x'.repeat(16000), b = 'y'.repeat(16000); 0",
         "for (var i = 0; i < 2000; i++) { a = chunk + a; b = chunk + b; } a.length + b.length", "832000",
         "b = '\\xe9' + b; b = chunk + b; b.length", "416201"},
        // Sixty-four strings grown in turn, past the collections their growth brings.
        {"var chunk = units(0x41, 200), grown = []; for (var k = 0; k < 64; k++) grown.push('x'.repeat(16000)); 0",
         "for (var i = 0; i < 200; i++) for (var k = 0; k < 64; k++) grown[k] += chunk; grown.length * grown[0].length",
         "3584000", "grown[40] += '\\xe9'; grown[40] += chunk; grown[40].length", "56201"},
    };
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE(c.prelude);
        ScriptHarness harness;
        harness.prepare(c.prelude);
        EXPECT_EQ(harness.run(c.growth), c.grownLength);
        EXPECT_EQ(harness.takeHookLog(), "");
        EXPECT_EQ(harness.run(c.nextAppend), c.finalLength);
        EXPECT_EQ(harness.takeHookLog(), kHit);
    }
}

size_t usedHeapAfterFullCollection(v8::Isolate* isolate) {
    isolate->LowMemoryNotification();
    v8::HeapStatistics statistics;
    isolate->GetHeapStatistics(&statistics);
    return statistics.used_heap_size();
}

// The strings the check remembers as ASCII are not kept alive by it: a string
// of 200000 appended pieces (6 MB of concatenation nodes) is collected once the
// script drops it.
TEST(ShellCodeCheck, RememberedAsciiStringIsCollected) {
    ScriptHarness harness;
    harness.prepare("var chunk = units(0x41, 200), s = 'x'.repeat(16000); 0");
    const size_t before = usedHeapAfterFullCollection(harness.isolate());
    EXPECT_EQ(harness.run("for (var i = 0; i < 200000; i++) s += chunk; var n = s.length; s = null; n"), "40016000");
    EXPECT_EQ(harness.takeHookLog(), "");
    EXPECT_LT(usedHeapAfterFullCollection(harness.isolate()), before + (1u << 20));
}

}  // namespace

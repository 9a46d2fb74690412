/*
 * Runs short scripts that evaluate text and compares each value, and the hook calls recorded on
 * the way, with what is expected. The table test builds a new harness for each row, so a row that
 * replaces beforeEval cannot affect the next. The constructor test keeps one harness, because its
 * later scripts read what the first one recorded.
 */
#include <gtest/gtest.h>

#include "jsengine-changes/hook_case.h"

namespace {

using enginetest::expectResultAndHookLog;
using enginetest::ScriptHarness;

struct ScriptCase {
    const char* script;
    const char* result;
    const char* log;
};

TEST(EvalHooks, EveryEvalFormReportsItsTextOnce) {
    // A direct call reports any argument, even when eval names a local function, while
    // window.eval(7) reports nothing. An exception thrown by the hook is dropped, so eval('7')
    // still gives 7.
    const ScriptCase cases[] = {
        {"eval('1+1')", "2", "beforeEval(1+1)"},
        {"eval()", "undefined", "beforeEval(undefined:undefined)"},
        {"eval(42)", "42", "beforeEval(number:42)"},
        {"eval({})", "[object Object]", "beforeEval(object:[object Object])"},
        {"'use strict'; eval('var q = 1; typeof q')", "number", "beforeEval(var q = 1; typeof q)"},
        {"(function () { function eval(x) { return 'local ' + x; } return eval('abc'); })()", "local abc",
         "beforeEval(abc)"},
        {"window.eval('1+2')", "3", "beforeEval(1+2)"},
        {"window.eval(7)", "7", ""},
        {"(0, eval)('3*3')", "9", "beforeEval(3*3)"},
        {"eval('eval(\"5\")')", "5", "beforeEval(eval(\"5\")); beforeEval(5)"},
        {"beforeEval = 'not a function'; eval('6')", "6", ""},
        {"beforeEval = function () { throw new Error('hook'); }; eval('7')", "7", ""},
        {"beforeEval = function () { hookLog.push(this === globalThis); }; eval('8')", "8", "true"},
    };
    for (const ScriptCase& c : cases)
        expectResultAndHookLog(c.script, c.result, c.log);
}

TEST(EvalHooks, FunctionConstructorReportsTheAssembledText) {
    ScriptHarness harness;
    EXPECT_EQ(harness.run("new Function('alpha', 'beta', 'return alpha + beta')(2, 3)"), "5");
    // Checked before the text, since lastHookArgument holds only the latest call's argument. The
    // log itself shortens strings over 40 units.
    EXPECT_EQ(harness.run("hookLog.length"), "1");
    // The assembled text holds the parameters and then the body.
    EXPECT_EQ(harness.run("var t = lastHookArgument; "
                          "t.indexOf('alpha') < t.indexOf('beta') && t.indexOf('beta') < t.indexOf('return alpha + beta')"),
              "true");
}

// Only a function in an own data property of the global object is called.
TEST(EvalHooks, HooksOutsideOwnDataPropertiesAreNotCalled) {
    ScriptHarness harness(
        "var log = [];"
        "Object.defineProperty(globalThis, 'beforeEval', { get: function () { log.push('getter'); "
        "  return function () { log.push('called'); }; } });"
        "Object.prototype.beforeUnescape = function () { log.push('inherited'); };");
    // An empty log also shows that the getter itself never ran.
    EXPECT_EQ(harness.run("eval('1'); unescape('a'.repeat(20)); log.join()"), "");
}

}  // namespace

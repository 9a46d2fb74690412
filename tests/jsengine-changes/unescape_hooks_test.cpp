/*
 * Checks which script hooks unescape calls for given argument and result lengths, and that
 * decoding gives the same text with hooks that do nothing visible, or that throw. The table test
 * hands each expression to expectResultAndHookLog, which compares the described result and the
 * ordered log of hook calls. The other tests run scripts in a ScriptHarness and compare decoded
 * strings inside the script.
 */
#include <gtest/gtest.h>

#include "jsengine-changes/hook_case.h"

namespace {

using enginetest::expectResultAndHookLog;
using enginetest::ScriptHarness;

struct UnescapeCase {
    const char* argument;
    const char* result;  // as the hooks describe it
    const char* log;
};

TEST(UnescapeHooks, ArgumentAndResultLengthsChooseTheHooks) {
    // Rows sit on both sides of each limit. An argument of 10 units is silent and one of 11 calls
    // beforeUnescape; 100 units are accepted quietly, while 101 call unescapeParamTooLong first.
    // afterUnescape goes by the result: 101 and 2047 units call it, 100 and 2048 do not. A text
    // that decodes to itself, such as '%zz' 50 times, does not call it either.
    const UnescapeCase cases[] = {
        {"'abcdefghij'", "abcdefghij", ""},
        {"'abcdefghijk'", "abcdefghijk", "beforeUnescape(abcdefghijk)"},
        {"'%41%42%43'", "ABC", ""},
        {"12345678901", "12345678901", "beforeUnescape(12345678901)"},
        {"'x'.repeat(100)", "<100 units>", "beforeUnescape(<100 units>)"},
        {"'x'.repeat(101)", "<101 units>", "unescapeParamTooLong(<101 units>); beforeUnescape(<101 units>)"},
        {"'x'.repeat(500)", "<500 units>", "unescapeParamTooLong(<500 units>); beforeUnescape(<500 units>)"},
        {"'%zz'.repeat(50)", "<150 units>", "unescapeParamTooLong(<150 units>); beforeUnescape(<150 units>)"},
        {"'%41'.repeat(100)", "<100 units>", "unescapeParamTooLong(<300 units>); beforeUnescape(<300 units>)"},
        {"'%41'.repeat(101)", "<101 units>",
         "unescapeParamTooLong(<303 units>); beforeUnescape(<303 units>); afterUnescape(<101 units>)"},
        {"'%41'.repeat(2047)", "<2047 units>",
         "unescapeParamTooLong(<6141 units>); beforeUnescape(<6141 units>); afterUnescape(<2047 units>)"},
        {"'%41'.repeat(2048)", "<2048 units>", "unescapeParamTooLong(<6144 units>); beforeUnescape(<6144 units>)"},
        {"'%u0C0C'.repeat(101)", "<101 units>",
         "unescapeParamTooLong(<606 units>); beforeUnescape(<606 units>); afterUnescape(<101 units>)"},
    };
    for (const UnescapeCase& c : cases)
        expectResultAndHookLog(std::string("describeHookArgument(unescape(") + c.argument + "))", c.result, c.log);
}

TEST(UnescapeHooks, DecodingIsUnchanged) {
    ScriptHarness harness;
    EXPECT_EQ(harness.run("unescape('%41%u0042x%zz%4') === 'ABx%zz%4'"), "true");
    EXPECT_EQ(harness.run("unescape('%u0C0C'.repeat(200)) === units(0x0C0C, 200)"), "true");
    EXPECT_EQ(harness.run("var s = 'y'.repeat(500); unescape(s) === s"), "true");
    EXPECT_EQ(harness.run("unescape('pre%41' + 'x'.repeat(200)) === 'preA' + 'x'.repeat(200)"), "true");
}

TEST(UnescapeHooks, ThrowingHooksAreDropped) {
    // The call below has a 600-unit argument and a 200-unit result, lengths at which all three
    // hooks run, so each throw has to be swallowed without changing the result.
    ScriptHarness harness(
        "function unescapeParamTooLong() { throw new Error('a'); }"
        "function beforeUnescape() { throw new Error('b'); }"
        "function afterUnescape() { throw new Error('c'); }");
    EXPECT_EQ(harness.run("unescape('%41'.repeat(200)) === 'A'.repeat(200)"), "true");
}

}  // namespace

// BigInt literals, whose values the parse makes and the compile then places, on every road a
// compile places one: a constant, an element or value of a literal's boilerplate, a property key, a
// lazily compiled function, eval and Function.
#include <gtest/gtest.h>

#include <string>

#include "jsengine-changes/script_harness.h"

namespace {

using enginetest::ScriptHarness;

TEST(BigIntLiterals, KeepTheirValuesOnEveryRoad) {
    ScriptHarness harness;
    const std::string big = "1606938044258990275541962092341162602522202993782792835301376";  // 2 ** 200
    const struct {
        std::string source;
        std::string value;
    } cases[] = {
        {"String(123456789012345678901234567890n)", "123456789012345678901234567890"},
        {big + "n === 2n ** 200n", "true"},
        {"String(-5n)", "-5"},
        {"[String(0n), String(0x0n), String(0b0n), String(0o0n)].join()", "0,0,0,0"},
        {"[String(0x1Fn), String(0b1010n), String(0o777n), String(1_000_000n)].join()", "31,10,511,1000000"},
        {"String([0, 9007199254740993n][1])", "9007199254740993"},
        {"String([[1n, [0xffffffffffffffffffffn]]][0][1][0])", "1208925819614629174706175"},
        {"String({a: 9007199254740993n}.a)", "9007199254740993"},
        {"Object.keys({0x10n: 1, 12345678901234567890n: 2}).join()", "16,12345678901234567890"},
        {"class C { 0x20n = 1 }; Object.keys(new C()).join()", "32"},
        // a zero with a radix prefix is the key "0" (it was the empty key, from a block of about 1.7 GB)
        {"var z = {0x0n: 1, 0b0n: 2, 0o0_0n: 3}; Object.keys(z).join() + ':' + z[0]", "0:3"},
        {"class Z { static 0X000n = 4 }; String(Z[0])", "4"},
        {"String((function () { return [77n, {b: 0o10n}]; })()[1].b)", "8"},
        {"String(eval('12345678901234567890123n'))", "12345678901234567890123"},
        {"String(new Function('return 0xffffffffffffffffffffn')())", "1208925819614629174706175"},
        {"0n ? 'true' : 'false'", "false"},
        {"typeof 1n", "bigint"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(harness.run(c.source), c.value) << c.source;
}

}  // namespace

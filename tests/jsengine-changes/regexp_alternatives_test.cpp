// A pattern of tens of thousands of alternatives: the compile sorts runs of plain alternatives by
// their first character, in steps it can stop between, and merges their common prefixes. The first
// alternative that matches must still win, as in the order written.
#include <gtest/gtest.h>

#include <string>

#include "jsengine-changes/script_harness.h"

namespace {

using enginetest::ScriptHarness;

TEST(RegExpAlternatives, ManyAlternativesMatchInTheOrderWritten) {
    ScriptHarness harness;
    // 40,000 alternatives over two first characters: w<i>_z and v<i>_ in the first half, w<i>_ and
    // v<i>_z in the second, so each word's match tells which of its pair, written some 20,000 apart,
    // the compile tried first.
    harness.run(R"JS(
var first = [], second = [];
for (var i = 0; i < 10000; i++) {
  first.push('w' + i + '_z', 'v' + i + '_');
  second.push('w' + i + '_', 'v' + i + '_z');
}
var atoms = first.concat(second);
var words = ['w0_z', 'w7000_z', 'w9999_z', 'v0_z', 'v7000_z', 'v9999_z', 'W7000_Z', 'V7000_Z', 'x1_'];
function matches(flags) {
  var pattern = new RegExp('^(?:' + atoms.join('|') + ')', flags);
  return words.map(function (w) { var m = pattern.exec(w); return m ? m[0] : '-'; }).join();
}
)JS");
    EXPECT_EQ(harness.run("matches('')"), "w0_z,w7000_z,w9999_z,v0_,v7000_,v9999_,-,-,-");
    EXPECT_EQ(harness.run("matches('i')"), "w0_z,w7000_z,w9999_z,v0_,v7000_,v9999_,W7000_Z,V7000_,-");
}

}  // namespace

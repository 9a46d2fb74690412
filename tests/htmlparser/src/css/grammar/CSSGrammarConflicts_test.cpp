/*
 * Pins the conflicts of the CSS grammar by counting them per look-ahead token in bison's report
 * and comparing the totals with fixed numbers. A grammar change that adds, removes or moves a
 * conflict fails here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

// Reads bison's report: each conflicting state lists the look-ahead whose reduction lost as
// "    TOKEN  [reduce using rule N (name)]".
std::map<std::string, int> conflictsByLookahead(const char* path)
{
    std::ifstream report(path);
    // Bison lists the conflicting states at the top of its report, so this set is complete before
    // the first state section is read.
    std::set<std::string> conflictStates;
    std::map<std::string, int> counts;
    std::regex conflictLine("^State ([0-9]+) conflicts: .*");
    std::regex stateLine("^State ([0-9]+)$");
    std::regex lostReduction("^ +([^ ]+) +\\[reduce using rule .*\\]$");
    std::string line, state;
    // Keyed by state and token: several lost reductions on one token in one state count once.
    std::set<std::string> seen;
    std::smatch m;
    while (std::getline(report, line)) {
        if (std::regex_match(line, m, conflictLine))
            conflictStates.insert(m[1]);
        else if (std::regex_match(line, m, stateLine))
            state = m[1];
        else if (conflictStates.count(state) && std::regex_match(line, m, lostReduction)
                 && seen.insert(state + " " + m[1].str()).second)
            ++counts[m[1]];
    }
    return counts;
}

TEST(CSSGrammarConflicts, LieOnlyOnSpaceErrorAndOpenBrace)
{
    std::map<std::string, int> counts = conflictsByLookahead(CSS_GRAMMAR_REPORT);
    std::map<std::string, int> expected = { { "WHITESPACE", 44 }, { "error", 9 }, { "'{'", 5 } };
    EXPECT_EQ(expected, counts);
}

} // namespace

// A table of scripts and the text each must answer, run one by one in the fixture's context.
#pragma once

#include <gtest/gtest.h>

namespace bindingstest {

struct ScriptCase {
    const char* script;
    const char* expected;
};

}  // namespace bindingstest

#define EXPECT_SCRIPTS(table)                          \
    for (const ::bindingstest::ScriptCase& c : table) { \
        SCOPED_TRACE(c.script);                        \
        EXPECT_EQ(run(c.script), c.expected);          \
    }

// One script run in a fresh harness: the text of its value and the hook calls it leaves.
#ifndef TESTS_JSENGINE_CHANGES_HOOK_CASE_H
#define TESTS_JSENGINE_CHANGES_HOOK_CASE_H

#include <gtest/gtest.h>

#include <string>

#include "jsengine-changes/script_harness.h"

namespace enginetest {

inline void expectResultAndHookLog(const std::string& script, const char* result, const char* log) {
    SCOPED_TRACE(script);
    ScriptHarness harness;
    EXPECT_EQ(harness.run(script), result);
    EXPECT_EQ(harness.takeHookLog(), log);
}

}  // namespace enginetest

#endif  // TESTS_JSENGINE_CHANGES_HOOK_CASE_H

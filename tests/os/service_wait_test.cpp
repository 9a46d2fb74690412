/*
 * Checks that CGIHARBOR_WAIT_MS sets the wait when it is a plain number from 1 to 600000, and that
 * 30000 applies when it is unset, zero, negative, too large or followed by a unit.
 */
#include "os/service_wait.h"

#include <gtest/gtest.h>

#include "scoped_test_env.h"

namespace {

TEST(ServiceWait, SettingInMillisecondsElseTheDefault) {
    struct Case {
        std::optional<std::string> setting;
        uint32_t waitMs;
    } cases[] = {
        {std::nullopt, 30000}, {"", 30000},      {"250", 250},     {"1", 1},         {"600000", 600000},
        {"600001", 30000},     {"0", 30000},     {"-5", 30000},    {"5s", 30000},    {"99999999999999999999", 30000},
    };
    for (const auto& c : cases) {
        TestEnv::ScopedEnv env("CGIHARBOR_WAIT_MS", c.setting);
        EXPECT_EQ(OS::serviceWaitMs(), c.waitMs) << c.setting.value_or("(unset)");
    }
}

}  // namespace

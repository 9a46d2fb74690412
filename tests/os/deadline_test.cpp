/*
 * Checks a deadline's remaining milliseconds: zero at once, counting down from 60000, or -1 for no
 * limit.
 */
#include "os/deadline.h"

#include <gtest/gtest.h>

namespace {

TEST(Deadline, CountsDownToZeroOrHasNoLimit) {
    EXPECT_EQ(OS::Deadline(0).leftMs(), 0);
    const int left = OS::Deadline(60000).leftMs();
    EXPECT_GT(left, 0);
    EXPECT_LE(left, 60000);
    EXPECT_EQ(OS::Deadline(-1).leftMs(), -1);
}

}  // namespace

/*
 * Checks that WorkInterruption::Poll asks the installed test once per stride and holds on to a
 * true answer. The fixture installs a test that counts its calls and returns a settable answer,
 * and removes it afterwards so it does not reach other tests.
 */
#include <gtest/gtest.h>

#include "platform/WorkInterruption.h"

namespace {

int asked = 0;
bool answer = false;
bool countingTest()
{
    ++asked;
    return answer;
}

struct WorkInterruptionInstalled : ::testing::Test {
    void SetUp() override
    {
        asked = 0;
        answer = false;
        WorkInterruption::install(&countingTest);
    }
    void TearDown() override { WorkInterruption::install(nullptr); }
};

TEST(WorkInterruption, NothingStopsWhileNoTestIsInstalled) {
    WorkInterruption::install(nullptr);
    EXPECT_FALSE(WorkInterruption::requested());
    WorkInterruption::Poll poll(1);
    EXPECT_FALSE(poll.stop());
}

TEST_F(WorkInterruptionInstalled, PollAsksOncePerStrideAndKeepsATrueAnswer) {
    WorkInterruption::Poll poll(3);
    for (int step = 0; step < 9; ++step)
        EXPECT_FALSE(poll.stop());
    EXPECT_EQ(asked, 3);
    // The third of the next calls is the one that asks. After it the count stays at 4, since
    // stopped work asks no more.
    answer = true;
    EXPECT_FALSE(poll.stop());
    EXPECT_FALSE(poll.stop());
    EXPECT_TRUE(poll.stop());
    answer = false;
    EXPECT_TRUE(poll.stop());  // stopped work stays stopped
    EXPECT_EQ(asked, 4);
}

TEST_F(WorkInterruptionInstalled, AStrideOfZeroAsksAtEveryStep) {
    WorkInterruption::Poll poll(0);
    poll.stop();
    poll.stop();
    EXPECT_EQ(asked, 2);
}

}  // namespace

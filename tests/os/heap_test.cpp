/*
 * Checks the per-thread switch that makes heap allocations fail on purpose, both in its lasting
 * form and in the form that fails once.
 */
#include <gtest/gtest.h>

#include <thread>

#include "os/heap.h"

namespace {

bool allocates() {
    void* block = OS::heapAllocate(16);
    OS::heapRelease(block);
    return block != nullptr;
}

TEST(Heap, ThisThreadsSwitchFailsOnlyItsAllocationsAfterTheSkippedOnes) {
    // One allocation is let through before failures start. The other thread's allocation neither
    // fails nor uses up that count.
    OS::setHeapFailureOnThisThread(1);
    EXPECT_TRUE(allocates());
    bool otherThread = false;
    std::thread([&] { otherThread = allocates(); }).join();
    EXPECT_TRUE(otherThread);
    EXPECT_FALSE(allocates());
    EXPECT_FALSE(allocates());
    OS::setHeapFailureOnThisThread(-1);
    EXPECT_TRUE(allocates());

    // With false the switch disarms itself after a single failure, so no reset is needed.
    OS::setHeapFailureOnThisThread(0, false);
    EXPECT_TRUE(OS::heapFailureArmedOnThisThread());
    EXPECT_FALSE(allocates());
    EXPECT_FALSE(OS::heapFailureArmedOnThisThread());
    EXPECT_TRUE(allocates());
}

}  // namespace

/*
 * Checks how Vector grows, moves its elements and behaves when the heap refuses memory. Strings
 * serve as elements where construction, moving and sharing matter, and the OS heap switches make a
 * chosen allocation fail.
 */
#include <gtest/gtest.h>

#include "os/heap.h"
#include "platform/String.h"
#include "platform/Vector.h"

namespace {

TEST(Vector, GrowthTakesTheLargestOfRequestSixteenAndAQuarterMore) {
    Vector<int> values;
    values.append(1);
    EXPECT_EQ(values.capacity(), 16u);
    for (int i = 0; i < 16; ++i)
        values.append(i);
    EXPECT_EQ(values.capacity(), 21u);  // 16 + 4 + 1
    values.reserveCapacity(100);
    EXPECT_EQ(values.capacity(), 100u);
    // 101 is less than a quarter more, 100 + 25 + 1 = 126, so the larger wins; reserveCapacity
    // above took its 100 exactly.
    values.expandCapacity(101);
    EXPECT_EQ(values.capacity(), 126u);
}

TEST(Vector, InlineBufferAndMovesKeepElements) {
    Vector<String, 4> names;
    names.append(String("a"));
    names.append(String("b"));
    EXPECT_EQ(names.capacity(), 4u);
    for (int i = 0; i < 10; ++i)
        names.append(String::number(i));
    names.insert(0, String("first"));
    // Removes "a", which the insert had pushed to index 1, leaving 12 of 13 elements.
    names.remove(1);
    Vector<String, 4> moved(std::move(names));
    EXPECT_EQ(names.size(), 0u);
    ASSERT_EQ(moved.size(), 12u);
    EXPECT_EQ(moved[0], "first");
    EXPECT_EQ(moved[1], "b");
    EXPECT_EQ(moved[11], "9");
    Vector<String, 4> copy = moved;
    EXPECT_EQ(copy[11].impl(), moved[11].impl());
}

TEST(Vector, AppendingAnElementOfTheSameVectorSurvivesGrowth) {
    Vector<String> values;
    values.append(String("x"));
    // The argument refers into the vector's own buffer, so it must survive the move to a larger
    // one.
    for (int i = 0; i < 40; ++i)
        values.append(values[0]);
    EXPECT_EQ(values.last(), "x");
}

TEST(Vector, TryReserveReportsAFullHeap) {
    Vector<char> bytes;
    OS::setHeapFailure(0, false);
    EXPECT_FALSE(bytes.tryReserveCapacity(10));
    // The armed failure is used up by one allocation, so the same request now succeeds.
    EXPECT_TRUE(bytes.tryReserveCapacity(10));
}

// A growth the heap refuses throws and leaves the vector as it was (before, it ended the process).
TEST(Vector, AGrowthTheHeapRefusesThrowsAndKeepsTheElements) {
    Vector<String> values;
    for (int i = 0; i < 16; ++i)
        values.append(String("v"));
    // Made before the failure is armed, so that its own allocation cannot use it up.
    const String more("more");
    OS::setHeapFailureOnThisThread(0, false);
    EXPECT_THROW(values.append(more), std::bad_alloc);
    EXPECT_FALSE(OS::heapFailureArmedOnThisThread());
    OS::setHeapFailureOnThisThread(-1);
    ASSERT_EQ(values.size(), 16u);
    EXPECT_EQ(values.last(), "v");
    values.append(more);
    EXPECT_EQ(values.last(), "more");
}

}  // namespace

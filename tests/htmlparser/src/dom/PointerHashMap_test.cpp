/*
 * Checks at which counts the pointer-keyed table allocates, doubles and halves, and that churn
 * alone does not make it grow. The keys are addresses of vector elements, so each vector gets its
 * full size before the map sees a key and is not resized afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dom/PointerHashMap.h"

namespace {

struct Key {
    int value;
};

TEST(PointerHashMap, GrowsAndShrinksAtThePolicyPoints)
{
    std::vector<Key> keys(200);
    PointerHashMap<Key, int> map;
    EXPECT_EQ(map.tableSize(), 0u);
    for (int i = 0; i < 31; ++i)
        map.set(&keys[i], i);
    EXPECT_EQ(map.tableSize(), 64u);
    map.set(&keys[31], 31);  // 32 * 2 >= 64
    EXPECT_EQ(map.tableSize(), 128u);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(map.get(&keys[i]), i);
    // Ten removals leave 22 entries, and 22 * 6 = 132 is not below 128, so the size holds until
    // one more goes.
    for (int i = 31; i >= 22; --i)
        map.remove(&keys[i]);
    EXPECT_EQ(map.tableSize(), 128u);
    map.remove(&keys[21]);  // 21 * 6 < 128
    EXPECT_EQ(map.tableSize(), 64u);
    EXPECT_EQ(map.size(), 21u);
    for (int i = 0; i < 21; ++i)
        map.remove(&keys[i]);
    EXPECT_EQ(map.tableSize(), 64u);  // never below 64
}

TEST(PointerHashMap, DeletedBucketsAreCleanedAtTheSameSize)
{
    std::vector<Key> keys(100);
    PointerHashMap<Key, int> map;
    // One hundred different keys pass through 64 buckets, so removed buckets have to be reclaimed
    // for the size to stay put.
    for (int round = 0; round < 100; ++round) {
        map.set(&keys[round], round);
        map.remove(&keys[round]);
    }
    EXPECT_EQ(map.tableSize(), 64u);
    EXPECT_EQ(map.size(), 0u);
    map.set(&keys[5], 5);
    map.set(&keys[5], 6);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.get(&keys[5]), 6);
    EXPECT_FALSE(map.contains(&keys[6]));
}

}  // namespace

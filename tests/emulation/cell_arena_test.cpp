// The cells behind the host's handles of bound objects: no address twice, and memory that follows
// the cells in use rather than the number ever handed out.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "emulation/support/resident_memory.h"
#include "engine/cell_arena.h"

namespace {

TEST(CellArena, AnAddressGivenBackIsNeverHandedOutAgain) {
    kova::CellArena arena;
    std::set<uintptr_t*> seen;
    for (int round = 0; round < 3; ++round) {
        uintptr_t* cell = arena.take();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(*cell, 0u);
        *cell = 42;
        EXPECT_TRUE(seen.insert(cell).second);
        arena.giveBack(cell);
        EXPECT_EQ(*cell, 0u);
        EXPECT_TRUE(arena.owns(cell)) << "a cell given back stays the arena's";
    }
    int outside = 0;
    EXPECT_FALSE(arena.owns(&outside));
}

// Eight rounds of a million cells taken and given back, a few kept in use across the rounds: the
// process grows by far less than the 64 MB the cells' addresses span (apart from a sanitizer's
// shadow of those addresses, an eighth of them).
TEST(CellArena, MemoryFollowsTheCellsInUse) {
    constexpr int kRounds = 8, kCells = 1 << 20;
#if defined(__SANITIZE_ADDRESS__)
    constexpr long kShadowKiB = long(kRounds) * kCells * sizeof(uintptr_t) / 8 / 1024;
#else
    constexpr long kShadowKiB = 0;
#endif
    kova::CellArena arena;
    std::vector<uintptr_t*> cells(kCells), kept;
    long afterFirst = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (uintptr_t*& cell : cells) {
            cell = arena.take();
            *cell = 1;
        }
        for (int i = 0; i < kCells; ++i) {
            if (i % 100000 == 0)
                kept.push_back(cells[i]);
            else
                arena.giveBack(cells[i]);
        }
        if (round == 0)
            afterFirst = lumotest::residentKiB();
    }
    EXPECT_LT(lumotest::residentKiB() - afterFirst, 8 * 1024 + kShadowKiB);
    for (uintptr_t* cell : kept)
        EXPECT_EQ(*cell, 1u);
}

}  // namespace

// The spill files that a command handler names in its replies, as a hostile one makes them.
#pragma once

#include <csignal>
#include <cstdint>
#include <string>

namespace peers {

enum class SpillFile {
    kFifo,         // a FIFO that nobody writes
    kSparseZeros,  // 1 GiB of zero bytes, held as a hole
    kLargeItems,   // four items of 4 MiB of zero bytes each
    kReply,        // a whole reply, then zero bytes up to a given size, held as a hole
};

constexpr uint64_t kSparseSpillBytes = uint64_t(1) << 30;
constexpr uint32_t kLargeSpillItemBytes = 0x400000;
constexpr int kLargeSpillItems = 4;
// A growing spill file gains this many bytes (a hole) per step, a step every kSpillGrowPauseMs.
constexpr uint64_t kSpillGrowBytes = uint64_t(64) << 20;
constexpr int kSpillGrowPauseMs = 5;

// Makes the file at path (replacing one that is there); a kReply file holds reply and is at least
// size bytes long. False on failure.
bool MakeSpillFile(SpillFile kind, const std::string& path, const std::string& reply = "", uint64_t size = 0);

// Makes the file at path longer step by step until it is removed, *stop is set or maxMs pass.
void GrowSpillFile(const std::string& path, const volatile sig_atomic_t* stop, int maxMs);

}  // namespace peers

// The spill files that a command handler names in its replies, as a hostile one makes them.
#pragma once

#include <cstdint>
#include <string>

namespace peers {

enum class SpillFile {
    kFifo,         // a FIFO that nobody writes
    kSparseZeros,  // 1 GiB of zero bytes, held as a hole
    kLargeItems,   // four items of the largest length a spill file may hold, zero bytes each
};

constexpr uint64_t kSparseSpillBytes = uint64_t(1) << 30;
constexpr uint32_t kLargeSpillItemBytes = 0x400000;
constexpr int kLargeSpillItems = 4;

// Makes the file at path (replacing one that is there); false on failure.
bool MakeSpillFile(SpillFile kind, const std::string& path);

}  // namespace peers

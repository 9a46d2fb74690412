// One-word cells for the host's handles of bound objects. No address is handed out twice in the
// arena's life, so a handle the host kept past its object never equals a later one; the memory of
// cells given back returns to the system once their page is passed, so it follows the cells in
// use, not the number ever handed out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "os/address_range.h"

namespace kova {

class CellArena {
public:
    // Address space taken at a time: 2^33 cells.
    static constexpr size_t kRangeBytes = size_t(64) << 30;

    // A new cell reading 0; null when the system gives no more address space.
    uintptr_t* take();
    // The cell reads 0 from now on; it is never handed out again.
    void giveBack(uintptr_t* cell);
    // Whether address lies in the arena's address space (a cell in use, given back, or not yet
    // handed out).
    bool owns(const void* address) const;

private:
    OS::AddressRange* rangeOf(const void* address) const;
    // Gives back the memory of the unit of that size holding cell when it holds no cell in use and
    // the last cell handed out lies past it.
    void releaseIfIdle(std::unordered_map<uintptr_t, uint32_t>& inUse, size_t unit, const uintptr_t* cell);

    std::vector<std::unique_ptr<OS::AddressRange>> ranges_;
    uintptr_t* next_ = nullptr;  // in the last range
    uintptr_t* end_ = nullptr;
    // Cells in use per page and per release unit, by the unit's address.
    std::unordered_map<uintptr_t, uint32_t> perPage_, perUnit_;
};

}  // namespace kova

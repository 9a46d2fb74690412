/*
 * Hands out cells in ascending order from large address ranges and counts those in use per page
 * and per release unit. A unit's memory is released once its count is gone and the last cell
 * handed out lies outside it.
 */
#include "engine/cell_arena.h"

namespace kova {

namespace {

constexpr size_t kUnit = OS::AddressRange::kReleaseUnit;

uintptr_t startOf(const void* address, size_t unit) { return reinterpret_cast<uintptr_t>(address) / unit * unit; }

}  // namespace

uintptr_t* CellArena::take() {
    // The previous cell's page may have emptied while it was still current. With 4096-byte pages
    // and 8-byte cells, giving back all 512 cells of a page releases nothing until the 513th is
    // taken.
    uintptr_t* const previous = next_ ? next_ - 1 : nullptr;
    if (next_ == end_) {
        auto range = std::make_unique<OS::AddressRange>(kRangeBytes);
        if (!range->size())
            return nullptr;
        next_ = reinterpret_cast<uintptr_t*>(range->base());
        end_ = next_ + range->size() / sizeof(uintptr_t);
        ranges_.push_back(std::move(range));
    }
    uintptr_t* const cell = next_++;
    ++perPage_[startOf(cell, OS::AddressRange::pageSize())];
    ++perUnit_[startOf(cell, kUnit)];
    if (previous) {
        releaseIfIdle(perPage_, OS::AddressRange::pageSize(), previous);
        releaseIfIdle(perUnit_, kUnit, previous);
    }
    return cell;
}

void CellArena::giveBack(uintptr_t* cell) {
    *cell = 0;
    for (auto [inUse, unit] : {std::pair{&perPage_, OS::AddressRange::pageSize()}, std::pair{&perUnit_, kUnit}}) {
        auto it = inUse->find(startOf(cell, unit));
        // An entry is erased when its count reaches 0, so a present entry means the unit still has
        // cells in use.
        if (it == inUse->end() || --it->second)
            continue;
        inUse->erase(it);
        releaseIfIdle(*inUse, unit, cell);
    }
}

bool CellArena::owns(const void* address) const { return rangeOf(address) != nullptr; }

OS::AddressRange* CellArena::rangeOf(const void* address) const {
    for (const auto& range : ranges_)
        if (range->contains(address))
            return range.get();
    return nullptr;
}

void CellArena::releaseIfIdle(std::unordered_map<uintptr_t, uint32_t>& inUse, size_t unit, const uintptr_t* cell) {
    const uintptr_t start = startOf(cell, unit);
    const bool current = next_ && startOf(next_ - 1, unit) == start;
    if (current || inUse.count(start))
        return;
    OS::AddressRange* range = rangeOf(cell);
    range->release(start - reinterpret_cast<uintptr_t>(range->base()), unit);
}

}  // namespace kova

/*
 * Finds pointers by linear probing: home picks the first slot, and the walk goes on, wrapping at
 * the table's end, until it meets the pointer or a slot without the current stamp. insert keeps at
 * least half of the slots free, which is what ends the walk for a pointer that is not there.
 */
#include "engine/stamped_pointer_set.h"

#include <algorithm>

namespace kova {

// Needs a table with slots: with none, size() - 1 wraps round and the mask lets any index through.
// contains therefore tests count_ first, and insert grows first.
size_t StampedPointerSet::home(const void* pointer) const {
    // Fibonacci hashing of the address; the table's size is a power of two.
    const uint64_t mixed = reinterpret_cast<uintptr_t>(pointer) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(mixed >> 32) & (slots_.size() - 1);
}

bool StampedPointerSet::contains(const void* pointer) const {
    if (!count_)
        return false;
    for (size_t i = home(pointer);; i = (i + 1) & (slots_.size() - 1)) {
        const Slot& slot = slots_[i];
        if (slot.stamp != stamp_)
            return false;
        if (slot.pointer == pointer)
            return true;
    }
}

void StampedPointerSet::insert(const void* pointer) {
    // With 64 slots the 32nd pointer still fits (32 * 2 = 64) and the 33rd doubles the table to
    // 128. The test comes before the search, so a duplicate can make the table grow too.
    if ((count_ + 1) * 2 > slots_.size())
        grow();
    for (size_t i = home(pointer);; i = (i + 1) & (slots_.size() - 1)) {
        Slot& slot = slots_[i];
        if (slot.stamp != stamp_) {
            slot = Slot{ pointer, stamp_ };
            ++count_;
            return;
        }
        if (slot.pointer == pointer)
            return;
    }
}

void StampedPointerSet::clear() {
    count_ = 0;
    // Stamp 0 is what an untouched Slot carries, so it must not become the current one: it would
    // make empty slots look filled.
    if (++stamp_)
        return;
    // The stamps went round: every slot is marked empty anew.
    std::fill(slots_.begin(), slots_.end(), Slot{});
    stamp_ = 1;
}

void StampedPointerSet::grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
    // Pointers must be inserted anew, not copied, since the mask changes with the size. Slots of
    // earlier fillings are dropped here.
    const uint32_t stamp = stamp_;
    count_ = 0;
    for (const Slot& slot : old) {
        if (slot.stamp == stamp)
            insert(slot.pointer);
    }
}

}  // namespace kova

// A set of pointers in one open-addressed table, emptied in constant time: each slot carries the
// stamp of the filling it belongs to, and emptying starts a new stamp. For sets that are filled
// and emptied again and again, where a node-based set's allocations and bucket clearing would
// cost more than the walks that fill it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kova {

class StampedPointerSet {
public:
    bool contains(const void* pointer) const;
    void insert(const void* pointer);
    void clear();

private:
    struct Slot {
        const void* pointer = nullptr;
        uint32_t stamp = 0;  // never the current stamp: empty
    };

    size_t home(const void* pointer) const;
    void grow();

    std::vector<Slot> slots_;
    uint32_t stamp_ = 1;
    size_t count_ = 0;
};

}  // namespace kova

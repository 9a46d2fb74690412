// Marks, on this thread, the engine's roads where it forbids a collection: its collection
// callbacks, weak callbacks, the disposal of an external string, the near-heap-limit callback and
// interrupts. Native work there may still count memory in the native memory budget; the budget's
// reclaim then collects nothing.
#pragma once

namespace kova {

class CollectionForbidden {
public:
    CollectionForbidden();
    ~CollectionForbidden();
    CollectionForbidden(const CollectionForbidden&) = delete;
    CollectionForbidden& operator=(const CollectionForbidden&) = delete;

    // Whether this thread is inside such a road.
    static bool here();
};

}  // namespace kova

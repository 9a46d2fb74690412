// Marks, on this thread, the engine's roads where it forbids a collection: every callback it makes
// outside a script (its collection callbacks, weak callbacks, the near-heap-limit callback and
// interrupts, all guarded as such in callback_guard.h) and the disposal of an external string.
// Native work there may still count memory in the native memory budget; the budget's reclaim then
// collects nothing.
#pragma once

namespace kova {

class CollectionForbidden {
public:
    explicit CollectionForbidden(bool forbidden = true);
    ~CollectionForbidden();
    CollectionForbidden(const CollectionForbidden&) = delete;
    CollectionForbidden& operator=(const CollectionForbidden&) = delete;

    // Whether this thread is inside such a road.
    static bool here();

private:
    bool forbidden_;
};

}  // namespace kova

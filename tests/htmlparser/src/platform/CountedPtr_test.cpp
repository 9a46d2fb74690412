/*
 * Follows the reference count of one object through copies, moves and conversions from a derived
 * to a base pointer. Each step states the count it must leave, and the deletion counter shows at
 * the end that the object went away exactly once.
 */
#include <gtest/gtest.h>

#include "platform/CountedPtr.h"
#include "platform/RefCounted.h"

namespace {

int deletions = 0;

class Base : public RefCounted<Base> {
public:
    // Virtual, so that a Derived released through a pointer to Base is destroyed whole.
    virtual ~Base() { ++deletions; }
};

class Derived : public Base {};

TEST(CountedPtr, ConversionsKeepTheCountBalanced) {
    deletions = 0;
    {
        CountedPtr<Derived> derived = adoptRef(new Derived);
        EXPECT_EQ(derived->refCount(), 1);

        CountedPtr<Base> fromRaw = derived.get();
        CountedPtr<Base> copied = derived;
        EXPECT_EQ(derived->refCount(), 3);

        // The temporary adds one reference and hands it over, so the count rises by one, not two.
        CountedPtr<Base> moved = CountedPtr<Derived>(derived);
        EXPECT_EQ(derived->refCount(), 4);

        Base* released = CountedPtr<Base>(derived).releaseRef();
        EXPECT_EQ(released, derived.get());
        EXPECT_EQ(derived->refCount(), 5);
        // releaseRef() gave up the pointer without lowering the count, so this reference must be
        // dropped by hand: 5 back to 4.
        released->deref();

        EXPECT_TRUE(copied == derived.get());
        EXPECT_TRUE(moved != nullptr);
        fromRaw = nullptr;
        EXPECT_TRUE(fromRaw == nullptr);
        EXPECT_EQ(derived->refCount(), 3);
    }
    EXPECT_EQ(deletions, 1);
}

}  // namespace

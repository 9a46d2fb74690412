#include <gtest/gtest.h>

#include "css/CSSPrimitiveValue.h"
#include "emulation/support/recorder.h"

namespace {

// FinalizeParser empties the CSS value caches: a later cycle makes its values anew, and values
// still held from the earlier cycle stay usable.
TEST(CSSLibraryCycles, CachedValuesDoNotCrossCycles) {
    CountedPtr<CSSPrimitiveValue> held[3];
    for (int cycle = 0; cycle < 2; ++cycle) {
        ASSERT_EQ(InitializeParser(), 0);
        CountedPtr<CSSPrimitiveValue> made[3] = {
            CSSPrimitiveValue::create(0, CSSPrimitiveValue::CSS_PX),
            CSSPrimitiveValue::createIdentifier(4),
            CSSPrimitiveValue::createColor(0xFF102030),
        };
        EXPECT_EQ(CSSPrimitiveValue::create(String("x"), CSSPrimitiveValue::CSS_ATTR)->cssText(), "attr(x)");
        for (int i = 0; i < 3; ++i) {
            if (cycle)
                EXPECT_NE(made[i].get(), held[i].get()) << i;
            held[i] = made[i];
        }
        FinalizeParser();
    }
    EXPECT_EQ(held[0]->cssText(), "0px");
    EXPECT_EQ(held[1]->cssText(), "hidden");
}

}  // namespace

// The library's reclaim before a count passes the native memory budget: a full collection of the
// emulation isolate, skipped where the engine forbids one and for a script that is ending.
#include <gtest/gtest.h>

#include "engine/collection_forbidden.h"
#include "engine/native_memory_handlers.h"
#include "engine/termination_request.h"
#include "platform/NativeMemoryBudget.h"
#include "platform/String.h"
#include "support/BindingsTestIsolate.h"

namespace WebCore {
namespace {

int fullCollections = 0;

void countFullCollections(v8::Isolate*, v8::GCType type, v8::GCCallbackFlags) {
    if (type == v8::kGCTypeMarkSweepCompact)
        ++fullCollections;
}

class NativeMemoryReclaimTest : public bindingstest::BindingsTest {
protected:
    void SetUp() override {
        BindingsTest::SetUp();
        kova::installNativeMemoryHandlers();
        isolate->AddGCPrologueCallback(countFullCollections);
    }
    void TearDown() override {
        isolate->RemoveGCPrologueCallback(countFullCollections);
        isolate->CancelTerminateExecution();
        NativeMemoryBudget::install({});
        NativeMemoryBudget::setLimit(0);
        BindingsTest::TearDown();
    }

    // Collections run while a body is made past the limit (by less than the limit itself).
    int collectionsForABodyPastTheLimit() {
        NativeMemoryBudget::setLimit(NativeMemoryBudget::used() + 1000);
        NativeMemoryBudget::Share held;
        EXPECT_TRUE(held.grow(990));
        const int before = fullCollections;
        const String body(u"past the limit", 14);
        EXPECT_GT(NativeMemoryBudget::used(), NativeMemoryBudget::limit());
        NativeMemoryBudget::setLimit(0);
        return fullCollections - before;
    }
};

TEST_F(NativeMemoryReclaimTest, CollectsOnlyWhereTheEngineAllowsItAndTheScriptGoesOn) {
    EXPECT_GT(collectionsForABodyPastTheLimit(), 0);
    isolate->CancelTerminateExecution();
    {
        kova::CollectionForbidden inCallback;
        EXPECT_TRUE(kova::CollectionForbidden::here());
        {
            kova::CollectionForbidden nested;
        }
        EXPECT_TRUE(kova::CollectionForbidden::here());
        EXPECT_EQ(collectionsForABodyPastTheLimit(), 0);
    }
    EXPECT_FALSE(kova::CollectionForbidden::here());
    isolate->CancelTerminateExecution();
    kova::requestTermination(isolate);
    EXPECT_EQ(collectionsForABodyPastTheLimit(), 0);
}

}  // namespace
}  // namespace WebCore

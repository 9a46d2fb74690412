/*
 * Follows the process-wide record through its life: the first processGlobalData() call makes it,
 * later calls return the same one, and destroy() removes it until the next call makes another. The
 * cycle test runs start-up, use and teardown twice in one process, so state left by the first
 * round would show in the second. Tests that need the record absent destroy it first, because it
 * outlives a single test.
 */
#include <gtest/gtest.h>

#include "dom/ProcessGlobalData.h"
#include "os/heap.h"
#include "platform/InternedString.h"
#include "platform/MainThread.h"
#include "platform/StaticDestructors.h"
#include "platform/Threading.h"

namespace {

void noop(void*) {}

// The start-up and teardown steps of these subsystems, in the order the library runs them.
void startUp() {
    initializeThreading();
    InternedString::init();
}

void tearDown() {
    InternedString::destroyStatics();
    runStaticDestructors();
    ProcessGlobalData::destroy();
}

TEST(ProcessGlobalData, MadeOnFirstUseWithTheEmptyBody) {
    ProcessGlobalData::destroy();
    EXPECT_EQ(ProcessGlobalData::existing(), nullptr);
    ProcessGlobalData* record = processGlobalData();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(processGlobalData(), record);
    StringData& empty = record->emptyString;
    EXPECT_EQ(empty.refCount(), 1);
    EXPECT_FALSE(empty.isStatic());
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_EQ(empty.characters(), nullptr);
    EXPECT_EQ(empty.existingHash(), 0x04ec889eu);
    EXPECT_TRUE(record->eventTypeNames);  // the event type names are interned with the record
    ProcessGlobalData::destroy();
    EXPECT_EQ(ProcessGlobalData::existing(), nullptr);
}

TEST(ProcessGlobalData, TwoFullLibraryCycles) {
    for (int cycle = 0; cycle < 2; ++cycle) {
        startUp();
        EXPECT_TRUE(textInterned == "#text");
        EXPECT_EQ(InternedString("#comment").impl(), commentInterned.impl());
        InternedString pageName("cycleName");
        String text = String("a") + pageName.string();
        // The call is queued but not run here, so the count of zero after teardown shows that
        // teardown empties the queue.
        callOnMainThread(noop, nullptr);
        EXPECT_EQ(pendingMainThreadCalls(), 1u);
        // Both strings let go of their bodies while the interned table still exists; a release
        // after teardown has its own test.
        pageName = InternedString();
        text = String();
        tearDown();
        EXPECT_EQ(ProcessGlobalData::existing(), nullptr);
        EXPECT_TRUE(textInterned.isNull());
        EXPECT_EQ(pendingMainThreadCalls(), 0u);
    }
}

TEST(ProcessGlobalData, AnInternedNameReleasedAfterTeardownIsHarmless) {
    startUp();
    InternedString late("lateName");
    tearDown();
    late = InternedString();  // its table is gone: the release leaves nothing to remove
    startUp();
    EXPECT_TRUE(InternedString("lateName").impl()->inInternedTable());
    tearDown();
}

}  // namespace

namespace {

TEST(ProcessGlobalData, AFullHeapGivesNoRecord) {
    ProcessGlobalData::destroy();
    // With 0 the allocation of the record fails and the caller gets null. Setting -1 ends the
    // failures, and the next call succeeds, so a failed attempt is not remembered.
    OS::setHeapFailure(0);
    EXPECT_EQ(processGlobalData(), nullptr);
    OS::setHeapFailure(-1);
    EXPECT_NE(processGlobalData(), nullptr);
    ProcessGlobalData::destroy();
}

}  // namespace

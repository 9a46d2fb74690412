#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "platform/InternedString.h"
#include "platform/NativeMemoryBudget.h"
#include "platform/String.h"
#include "platform/buffers/ArrayBuffer.h"
#include "platform/buffers/ImageData.h"
#include "platform/buffers/TypedArrays.h"

namespace {

namespace budget = NativeMemoryBudget;

int reclaims = 0;
int exhaustions = 0;
// What the reclaim handler frees: a share that garbage would hold.
budget::Share* garbage = nullptr;

void countingReclaim()
{
    ++reclaims;
    if (garbage)
        garbage->giveBackAll();
}

void countingExhausted() { ++exhaustions; }

// Each test has a small limit beyond what the process counted before it, with counting handlers.
struct NativeMemoryBudgetTest : ::testing::Test {
    static constexpr uint64_t kLimit = 1000;
    void SetUp() override
    {
        StringData::empty();  // the process-wide record and the names it makes, before the test
        reclaims = exhaustions = 0;
        garbage = nullptr;
        budget::setLimit(1 << 30);
        base = budget::used();
        setLimit(kLimit);
        budget::install({ &countingReclaim, &countingExhausted });
    }
    void TearDown() override
    {
        budget::install({});
        budget::setLimit(0);
    }
    // The limit and the count of this test, beyond what it found.
    void setLimit(uint64_t bytes) { budget::setLimit(base + bytes); }
    uint64_t used() const { return budget::used() - base; }

    uint64_t base = 0;
};

TEST_F(NativeMemoryBudgetTest, SharesCountWhileTheyLiveUpToTheLimit)
{
    {
        budget::Share first;
        ASSERT_TRUE(first.grow(600));
        budget::Share second;
        EXPECT_TRUE(second.grow(400));
        EXPECT_EQ(used(), 1000u);
        EXPECT_FALSE(second.grow(1));
        EXPECT_EQ(second.bytes(), 400u);
        second.shrink(150);
        EXPECT_EQ(used(), 850u);
        budget::Share moved = std::move(first);
        EXPECT_EQ(first.bytes(), 0u);
        EXPECT_EQ(moved.bytes(), 600u);
        EXPECT_EQ(used(), 850u);
    }
    EXPECT_EQ(used(), 0u);
    EXPECT_EQ(exhaustions, 0);  // a refusal alone ends nothing
}

// Garbage dropped after a refusal is reclaimed before the next one, with nothing counted between.
TEST_F(NativeMemoryBudgetTest, ReclaimIsAskedBeforeEachRefusal)
{
    budget::Share held;
    budget::Share collectable;
    ASSERT_TRUE(held.grow(500));
    ASSERT_TRUE(collectable.grow(400));
    budget::Share next;
    EXPECT_FALSE(next.grow(300));
    EXPECT_EQ(reclaims, 1);
    garbage = &collectable;
    EXPECT_TRUE(next.grow(300));  // the reclaim freed the garbage's 400
    EXPECT_EQ(reclaims, 2);
    EXPECT_EQ(used(), 800u);
    garbage = nullptr;
    EXPECT_FALSE(next.grow(300));
    EXPECT_EQ(reclaims, 3);
    ASSERT_TRUE(next.grow(200));  // room enough: no reclaim
    EXPECT_EQ(reclaims, 3);
    // More than the limit itself is refused without a reclaim.
    budget::Share huge;
    EXPECT_FALSE(huge.grow(budget::limit() + 1));
    EXPECT_EQ(reclaims, 3);
}

TEST_F(NativeMemoryBudgetTest, ForcedCountsPassTheLimitAndReportIt)
{
    budget::Share nodes;
    nodes.forceGrow(800);
    EXPECT_EQ(exhaustions, 0);
    nodes.forceGrow(800);
    EXPECT_EQ(exhaustions, 1);
    EXPECT_EQ(used(), 1600u);
    budget::Share other;
    EXPECT_FALSE(other.grow(1));
    nodes.shrink(1000);
    EXPECT_EQ(used(), 600u);
    EXPECT_TRUE(other.grow(400));
}

// What the caller cannot go without is counted after a reclaim had its chance, past the limit if
// it must; a take for the engine's own allocator is refused without one.
TEST_F(NativeMemoryBudgetTest, RequiredCountsReclaimFirstAndEngineTakesDoNot)
{
    budget::Share held;
    budget::Share collectable;
    ASSERT_TRUE(held.grow(500));
    ASSERT_TRUE(collectable.grow(400));
    garbage = &collectable;
    budget::Share node;
    node.require(300);
    EXPECT_EQ(reclaims, 1);
    EXPECT_EQ(exhaustions, 0);
    EXPECT_EQ(used(), 800u);
    garbage = nullptr;
    node.require(300);
    EXPECT_EQ(reclaims, 2);
    EXPECT_EQ(exhaustions, 1);
    EXPECT_EQ(used(), 1100u);
    EXPECT_EQ(node.bytes(), 600u);

    node.giveBackAll();
    EXPECT_FALSE(budget::takeWithoutReclaim(600));
    EXPECT_TRUE(budget::takeWithoutReclaim(500));
    EXPECT_EQ(reclaims, 2);
    budget::giveBack(500);
    EXPECT_EQ(used(), 500u);
}

// Small counts come from a block the thread takes at once; the block's rest goes back when the
// thread ends, and before any refusal on the thread itself, so the whole limit stays usable.
TEST_F(NativeMemoryBudgetTest, SmallCountsOfAThreadLeaveTheWholeLimitUsable)
{
    const uint64_t limit = uint64_t(1) << 20;
    setLimit(limit);
    std::thread([this] {
        budget::Share small;
        ASSERT_TRUE(small.grow(100));
        EXPECT_EQ(used(), 100u);
    }).join();
    EXPECT_EQ(used(), 0u);
    std::vector<budget::Share> bodies(1000);
    for (budget::Share& body : bodies)
        ASSERT_TRUE(body.grow(100));
    EXPECT_EQ(used(), 100000u);
    budget::Share rest;
    EXPECT_TRUE(rest.grow(limit - 100000));
    EXPECT_FALSE(rest.grow(1));
    bodies.clear();
    EXPECT_EQ(used(), limit - 100000);
    EXPECT_TRUE(rest.grow(100000));
}

TEST_F(NativeMemoryBudgetTest, ALimitOfZeroIsTheDefault)
{
    budget::setLimit(0);
    EXPECT_EQ(budget::limit(), budget::kDefaultLimit);
    EXPECT_EQ(budget::kDefaultLimit, uint64_t(2) << 30);
    budget::setLimit(12345);
    EXPECT_EQ(budget::limit(), 12345u);
}

// A default fitted to the address space left replaces the default limit, never a limit given, and
// never passes the default.
TEST_F(NativeMemoryBudgetTest, AFittedDefaultLeavesAGivenLimit)
{
    budget::setLimit(0);
    budget::fitDefaultWithin(1 << 20);
    EXPECT_EQ(budget::limit(), uint64_t(1) << 20);
    budget::setLimit(12345);
    budget::fitDefaultWithin(1000);
    EXPECT_EQ(budget::limit(), 12345u);
    budget::setLimit(0);
    EXPECT_EQ(budget::limit(), 1000u);
    budget::fitDefaultWithin(UINT64_MAX);
    EXPECT_EQ(budget::limit(), budget::kDefaultLimit);
}

// Array buffers (also those behind typed arrays) and pixel arrays count their bytes while they
// live; one the budget refuses is not made.
TEST_F(NativeMemoryBudgetTest, BuffersAndPixelArraysCountAndAreRefusedAtTheBudget)
{
    {
        CountedPtr<ArrayBuffer> buffer = ArrayBuffer::create(600, 1);
        ASSERT_TRUE(buffer);
        EXPECT_EQ(used(), 600u);
        EXPECT_FALSE(ArrayBuffer::create(101, 4));
        EXPECT_FALSE(WTF::Uint32Array::create(101));
        CountedPtr<WTF::Uint8Array> bytes = WTF::Uint8Array::create(300);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(used(), 900u);
        EXPECT_FALSE(WebCore::ImageData::create(10, 10));
    }
    EXPECT_EQ(used(), 0u);
    {
        CountedPtr<WebCore::ImageData> image = WebCore::ImageData::create(12, 12);
        ASSERT_TRUE(image);
        EXPECT_GE(used(), 576u);
        EXPECT_FALSE(WebCore::ImageData::create(12, 12));
    }
    EXPECT_EQ(used(), 0u);
    EXPECT_EQ(exhaustions, 0);
}

// A body counts once, from its birth, however often it is shown, and gives its count back as it
// goes; the empty body counts nothing.
TEST_F(NativeMemoryBudgetTest, BodiesCountOnceUntilTheyGo)
{
    setLimit(1 << 20);
    {
        String text(u"shown text", 10);
        const uint64_t counted = used();
        EXPECT_GE(counted, 20u);
        EXPECT_TRUE(text.impl()->mayBeShown());
        EXPECT_TRUE(text.impl()->mayBeShown());
        EXPECT_EQ(used(), counted);
        EXPECT_TRUE(String(StringData::empty()).impl()->mayBeShown());
        EXPECT_EQ(used(), counted);
    }
    EXPECT_EQ(used(), 0u);
}

// Every road that makes a body counts it from its birth, a byte per byte of its text at least,
// and gives the count back as the body dies.
TEST_F(NativeMemoryBudgetTest, EveryBodyCountsFromItsBirthToItsDeath)
{
    setLimit(1 << 20);
    const String source(u"text of sixteen!", 16);
    struct Road {
        const char* name;
        String (*make)(const String& source);
    };
    const Road roads[] = {
        { "uninitialized", [](const String&) {
             Utf16Unit* characters;
             return String::adoptBody(StringData::createUninitialized(16, characters));
         } },
        { "bytes copied", [](const String&) { return String("bytes of sixteen"); } },
        { "units copied", [](const String& s) { return String(s.characters(), s.length()); } },
        { "units adopted", [](const String& s) {
             Vector<Utf16Unit> units;
             units.append(s.characters(), s.length());
             return String::adopt(units);
         } },
        { "buffer adopted", [](const String&) {
             StringBuffer buffer(16);
             return String::adopt(buffer);
         } },
        { "terminating null", [](const String& s) {
             return String::adoptBody(StringData::createWithTerminatingNull(s.impl()));
         } },
        { "interned", [](const String& s) { return InternedString(s.characters(), s.length()).string(); } },
        { "transformed", [](const String& s) { return s.upper(); } },
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const uint64_t before = used();
        {
            const String made = road.make(source);
            ASSERT_EQ(made.length(), 16u);
            EXPECT_GE(used(), before + 16 * sizeof(Utf16Unit));
        }
        EXPECT_EQ(used(), before);
    }
    EXPECT_EQ(exhaustions, 0);
}

// Past the limit a body is made all the same, after a reclaim, and the running script is told to
// end; it is shown to the engine once the count is back within the limit.
TEST_F(NativeMemoryBudgetTest, ABodyPastTheLimitIsMadeAndShownOnceTheCountIsBackWithin)
{
    budget::Share held;
    ASSERT_TRUE(held.grow(kLimit - 50));
    const String body(u"past the limit", 14);
    EXPECT_EQ(body.length(), 14u);
    EXPECT_EQ(reclaims, 1);
    EXPECT_EQ(exhaustions, 1);
    EXPECT_GT(used(), kLimit);
    EXPECT_FALSE(body.impl()->mayBeShown());
    held.giveBackAll();
    EXPECT_TRUE(body.impl()->mayBeShown());
    EXPECT_TRUE(body.impl()->mayBeShown());
    EXPECT_EQ(exhaustions, 1);
}

}  // namespace
